#pragma once

#include "ServiceListViewController.h"

// The repair shops ("维修"), with the area menu; a shop opens the repair payment.
class FixViewController : public ServiceListViewController
{
    Q_OBJECT
public:
    explicit FixViewController(QWidget *parent = nullptr);
};
