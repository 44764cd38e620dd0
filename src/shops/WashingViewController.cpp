#include "WashingViewController.h"

WashingViewController::WashingViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("WashingViewController"));
    setTitle(QStringLiteral("特价洗车"));
}
