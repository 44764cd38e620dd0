#pragma once

#include "platform/ViewController.h"

class LoginViewController : public ViewController
{
    Q_OBJECT
public:
    explicit LoginViewController(QWidget *parent = nullptr);
};
