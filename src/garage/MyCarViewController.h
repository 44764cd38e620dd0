#pragma once

#include "platform/ViewController.h"

class MyCarViewController : public ViewController
{
    Q_OBJECT
public:
    explicit MyCarViewController(QWidget *parent = nullptr);
};
