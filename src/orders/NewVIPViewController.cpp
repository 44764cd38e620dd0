#include "NewVIPViewController.h"

NewVIPViewController::NewVIPViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("NewVIPViewController"));
    setTitle(QStringLiteral("VIP"));
}
