#pragma once

#include "BaoYangListModel.h"
#include "OrderTabsViewController.h"

#include "platform/RecordListModel.h"

// "保养订单": the user's maintenance orders in progress and done. A row opens the order's
// detail, which reloads this list whenever the order changes.
class BaoYangListViewController : public OrderTabsViewController
{
    Q_OBJECT
public:
    explicit BaoYangListViewController(QWidget *parent = nullptr);

    RecordListModel<BaoYangListModel> *dataArray1() const { return m_dataArray1; }
    RecordListModel<BaoYangListModel> *dataArray2() const { return m_dataArray2; }

private:
    void openOrder(const BaoYangListModel &order);

    RecordListModel<BaoYangListModel> *m_dataArray1;
    RecordListModel<BaoYangListModel> *m_dataArray2;
};
