#pragma once

#include "BaoYangQuan.h"

#include "platform/ViewController.h"
#include "shell/PagedAction.h"

class RefreshFooter;
class TableView;

// "代金券": the user's vouchers, used or not, a page at a time (the pull-up footer asks for
// the next page). A row only shows its voucher.
class MyTokeitViewController : public ViewController
{
    Q_OBJECT
public:
    explicit MyTokeitViewController(QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    const QList<TokeitModel> &dataArray() const { return m_dataArray; }
    const ListPaging &paging() const { return m_pages->paging(); }

protected:
    void viewDidLoad() override;

private:
    void createTableView();

    TableView *m_tableView = nullptr;
    RefreshFooter *m_footer = nullptr;
    QList<TokeitModel> m_dataArray;
    VoucherListModel *m_rows;
    PagedAction *m_pages;
};
