#pragma once

#include "ServiceListViewController.h"

// The maintenance shops ("保养"), with the area menu and the count of cars each has served.
class CareViewController : public ServiceListViewController
{
    Q_OBJECT
public:
    explicit CareViewController(QWidget *parent = nullptr);
};
