#pragma once

#include "platform/ViewController.h"

class PersonViewController : public ViewController
{
    Q_OBJECT
public:
    explicit PersonViewController(QWidget *parent = nullptr);
};
