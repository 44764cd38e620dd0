#pragma once

#include "platform/RecordListModel.h"
#include "shell/PagedAction.h"

#include <QObject>

class RefreshFooter;
class TableView;
class ViewController;

// One page of an order list: the orders of one kind ("type") and state ("order_status": "0"
// in progress, "1" done) from "get_user_orders_list", in a table with the pull-up footer.
// reload() asks for page 1 and keeps the rows shown until it comes, then shows it in their
// place; each pull-up appends the next page. A page counts only when it arrives: a failed
// page (a failed reload too) changes neither the rows nor the counter, and the reply of a load
// made before a reload is dropped, so a reload never shows a row twice.
class OrderListPage : public QObject
{
    Q_OBJECT
public:
    // rows holds the page's records; make turns an order object of the reply into one.
    template <class Record, class Make>
    OrderListPage(ViewController *screen, const QString &type, const QString &orderStatus,
                  RecordListModel<Record> *rows, Make make)
        : OrderListPage(screen, type, orderStatus,
                        [rows, make](const QJsonArray &orders, bool firstPage) {
                            if (firstPage)
                                rows->setObjects(orders, make);
                            else
                                rows->appendObjects(orders, make);
                        },
                        rows)
    {
    }

    TableView *tableView() const { return m_tableView; }
    RefreshFooter *footer() const { return m_footer; }
    const ListPaging &paging() const { return m_pages->paging(); }

    void reload();
    void loadMore();

private:
    OrderListPage(ViewController *screen, const QString &type, const QString &orderStatus, PagedAction::Rows show,
                  QAbstractItemModel *model);

    TableView *m_tableView;
    RefreshFooter *m_footer;
    PagedAction *m_pages;
};
