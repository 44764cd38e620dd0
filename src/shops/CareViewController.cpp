#include "CareViewController.h"

CareViewController::CareViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("CareViewController"));
    setTitle(QStringLiteral("保养"));
}
