#include "PersonViewController.h"

PersonViewController::PersonViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("PersonViewController"));
    setTitle(QStringLiteral("个人"));
}
