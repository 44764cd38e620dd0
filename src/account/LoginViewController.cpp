#include "LoginViewController.h"

LoginViewController::LoginViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("LoginViewController"));
    setTitle(QStringLiteral("登录"));
}
