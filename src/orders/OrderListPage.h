#pragma once

#include "platform/RecordListModel.h"
#include "shell/PagedAction.h"

#include <QObject>
#include <functional>

class RefreshFooter;
class TableView;
class ViewController;

// One page of an order list: the orders of one kind ("type") and state ("order_status": "0"
// in progress, "1" done) from "get_user_orders_list", in a table with the pull-up footer.
// reload() empties the rows at once and asks for page 1; each pull-up appends the next page.
// A page counts only when it arrives: a failed page leaves the counter, and the reply of a load
// made before a reload is dropped, so a reload never shows a row twice.
class OrderListPage : public QObject
{
    Q_OBJECT
public:
    // rows holds the page's records; make turns an order object of the reply into one.
    template <class Record, class Make>
    OrderListPage(ViewController *screen, const QString &type, const QString &orderStatus,
                  RecordListModel<Record> *rows, Make make)
        : OrderListPage(screen, type, orderStatus, rows,
                        [rows, make](const QJsonArray &orders) { rows->appendObjects(orders, make); },
                        [rows] { rows->clear(); })
    {
    }

    TableView *tableView() const { return m_tableView; }
    RefreshFooter *footer() const { return m_footer; }
    const ListPaging &paging() const { return m_pages->paging(); }

    void reload();
    void loadMore();

private:
    OrderListPage(ViewController *screen, const QString &type, const QString &orderStatus,
                  QAbstractItemModel *model, std::function<void(const QJsonArray &)> append,
                  std::function<void()> clear);

    TableView *m_tableView;
    RefreshFooter *m_footer;
    PagedAction *m_pages;
    std::function<void()> m_clear;
};
