#include "FixViewController.h"

FixViewController::FixViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("FixViewController"));
    setTitle(QStringLiteral("维修"));
}
