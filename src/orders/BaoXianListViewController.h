#pragma once

#include "BaoXianListModel.h"
#include "OrderTabsViewController.h"

#include "platform/RecordListModel.h"

// "保险订单": the user's insurance orders in progress and done. A row opens the insurance
// order's detail, which reloads this list when the order may have changed.
class BaoXianListViewController : public OrderTabsViewController
{
    Q_OBJECT
public:
    explicit BaoXianListViewController(QWidget *parent = nullptr);

    RecordListModel<BaoXianListModel> *dataArray1() const { return m_dataArray1; }
    RecordListModel<BaoXianListModel> *dataArray2() const { return m_dataArray2; }

private:
    void openOrder(const BaoXianListModel &order);

    RecordListModel<BaoXianListModel> *m_dataArray1;
    RecordListModel<BaoXianListModel> *m_dataArray2;
};
