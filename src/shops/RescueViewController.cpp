#include "RescueViewController.h"

RescueViewController::RescueViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("RescueViewController"));
    setTitle(QStringLiteral("道路救援"));
}
