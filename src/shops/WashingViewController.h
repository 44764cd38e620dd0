#pragma once

#include "ServiceListViewController.h"

// The washing shops ("特价洗车"), with the area menu.
class WashingViewController : public ServiceListViewController
{
    Q_OBJECT
public:
    explicit WashingViewController(QWidget *parent = nullptr);
};
