#pragma once

#include "platform/TabBarController.h"

// The tab bar: "首页", "VIP" and "个人", each a navigation stack with its root screen.
class TabBarViewController : public TabBarController
{
    Q_OBJECT
public:
    explicit TabBarViewController(QWidget *parent = nullptr);

protected:
    void viewDidLoad() override;
};
