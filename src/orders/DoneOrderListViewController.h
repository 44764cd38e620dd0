#pragma once

#include "platform/RecordListModel.h"
#include "platform/ViewController.h"

#include <QJsonObject>

class OrderListPage;
class TableView;

// The one-page order lists: the user's done orders of one kind, read straight from the
// reply's order objects, a page at a time from the pull-up footer. Rows lead nowhere.
class DoneOrderListViewController : public ViewController
{
    Q_OBJECT
public:
    TableView *tableView() const;
    RecordListModel<QJsonObject> *dataArray() const { return m_dataArray; }
    OrderListPage *page() const { return m_page; }

    void loadData();

protected:
    DoneOrderListViewController(const QString &className, const QString &title, const QString &type,
                                QWidget *parent);

    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createTableView();

    RecordListModel<QJsonObject> *m_dataArray;
    OrderListPage *m_page;
};
