/*
 * Hands a number to the platform for dialling through OutsideLink and reports whether it was
 * handed over.
 */
#include "CallViewController.h"

#include "shell/OutsideLink.h"

CallViewController::CallViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("CallViewController"));
}

bool CallViewController::callToNumber(const QString &number)
{
    return OutsideLink::call(this, number);
}
