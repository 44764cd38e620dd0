#pragma once

#include "ServiceListViewController.h"

// The emissions shops ("尾气处理"), always of the whole city.
class WeiQiViewController : public ServiceListViewController
{
    Q_OBJECT
public:
    explicit WeiQiViewController(QWidget *parent = nullptr);
};
