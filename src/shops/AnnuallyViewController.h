#pragma once

#include "platform/ViewController.h"

// The "车辆年审" screen; its content is built with its own feature.
class AnnuallyViewController : public ViewController
{
    Q_OBJECT
public:
    explicit AnnuallyViewController(QWidget *parent = nullptr);
};
