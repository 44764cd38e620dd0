#include "VIPViewController.h"

VIPViewController::VIPViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("VIPViewController"));
    setTitle(QStringLiteral("VIP"));
}
