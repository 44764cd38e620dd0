#include "FirstPageViewController.h"

FirstPageViewController::FirstPageViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("FirstPageViewController"));
    setTitle(QStringLiteral("首页"));
}
