#pragma once

#include "platform/ViewController.h"

// The "保养" screen; its content is built with its own feature.
class CareViewController : public ViewController
{
    Q_OBJECT
public:
    explicit CareViewController(QWidget *parent = nullptr);
};
