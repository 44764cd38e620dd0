#pragma once

#include "DoneOrderListViewController.h"

// "尾气订单": the user's emissions treatments.
class WeiQiListVC : public DoneOrderListViewController
{
    Q_OBJECT
public:
    explicit WeiQiListVC(QWidget *parent = nullptr);
};
