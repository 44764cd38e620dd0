#pragma once

#include "OrderTabsViewController.h"
#include "WashListModel.h"

#include "platform/RecordListModel.h"

// "洗车订单": the user's wash orders in progress and done. A row's pay button pays that
// row's order through the payment choice; while the list is shown, a return from the payment
// app ("listStatusChange") reloads both pages, so a paid order shows as paid.
class WashList : public OrderTabsViewController
{
    Q_OBJECT
public:
    explicit WashList(QWidget *parent = nullptr);
    ~WashList() override;

    RecordListModel<WashListModel> *dataArray1() const { return m_dataArray1; }
    RecordListModel<WashListModel> *dataArray2() const { return m_dataArray2; }

    // The answer to "listStatusChange".
    void noticeAction();

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void pay(const QString &orderId);

    RecordListModel<WashListModel> *m_dataArray1;
    RecordListModel<WashListModel> *m_dataArray2;
};
