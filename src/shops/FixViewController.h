#pragma once

#include "platform/ViewController.h"

// The "维修" screen; its content is built with its own feature.
class FixViewController : public ViewController
{
    Q_OBJECT
public:
    explicit FixViewController(QWidget *parent = nullptr);
};
