#pragma once

#include "platform/ViewController.h"

// The "自助车险" screen; its content is built with its own feature.
class NsuranceViewController : public ViewController
{
    Q_OBJECT
public:
    explicit NsuranceViewController(QWidget *parent = nullptr);
};
