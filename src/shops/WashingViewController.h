#pragma once

#include "platform/ViewController.h"

// The "特价洗车" screen; its content is built with its own feature.
class WashingViewController : public ViewController
{
    Q_OBJECT
public:
    explicit WashingViewController(QWidget *parent = nullptr);
};
