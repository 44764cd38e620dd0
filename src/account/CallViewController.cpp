#include "CallViewController.h"

#include "platform/UrlOpener.h"

CallViewController::CallViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("CallViewController"));
}

bool CallViewController::callToNumber(const QString &number)
{
    const QUrl url = UrlOpener::telephoneUrl(number);
    return !url.isEmpty() && UrlOpener::shared().openURL(url);
}
