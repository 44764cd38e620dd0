#pragma once

#include "DoneOrderListViewController.h"

// "维修支付订单": the user's repair payments.
class WeiXiuListVC : public DoneOrderListViewController
{
    Q_OBJECT
public:
    explicit WeiXiuListVC(QWidget *parent = nullptr);
};
