#pragma once

#include "platform/ViewController.h"

class FirstPageViewController : public ViewController
{
    Q_OBJECT
public:
    explicit FirstPageViewController(QWidget *parent = nullptr);
};
