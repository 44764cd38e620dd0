#pragma once

#include "platform/ViewController.h"

class NewVIPViewController : public ViewController
{
    Q_OBJECT
public:
    explicit NewVIPViewController(QWidget *parent = nullptr);
};
