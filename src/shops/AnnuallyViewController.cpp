#include "AnnuallyViewController.h"

AnnuallyViewController::AnnuallyViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("AnnuallyViewController"));
    setTitle(QStringLiteral("车辆年审"));
}
