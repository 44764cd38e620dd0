#pragma once

#include "platform/ViewController.h"

// The "道路救援" screen; its content is built with its own feature.
class RescueViewController : public ViewController
{
    Q_OBJECT
public:
    explicit RescueViewController(QWidget *parent = nullptr);
};
