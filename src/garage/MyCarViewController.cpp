#include "MyCarViewController.h"

MyCarViewController::MyCarViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("MyCarViewController"));
    setTitle(QStringLiteral("我的车辆"));
}
