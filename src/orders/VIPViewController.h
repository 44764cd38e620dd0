#pragma once

#include "platform/ViewController.h"

class VIPViewController : public ViewController
{
    Q_OBJECT
public:
    explicit VIPViewController(QWidget *parent = nullptr);
};
