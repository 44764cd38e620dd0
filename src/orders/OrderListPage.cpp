/*
 * Wires one order list: a table, its pull-up footer and a PagedAction for "get_user_orders_list"
 * filtered by type and order_status. A pull-up on the footer goes to loadMore.
 */
#include "OrderListPage.h"

#include "platform/RefreshFooter.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"

OrderListPage::OrderListPage(ViewController *screen, const QString &type, const QString &orderStatus,
                             PagedAction::Rows show, QAbstractItemModel *model)
    : QObject(screen),
      m_tableView(new TableView(screen)),
      m_footer(new RefreshFooter(m_tableView)),
      m_pages(new PagedAction(QStringLiteral("get_user_orders_list"), screen, std::move(show)))
{
    m_pages->setParams({{QStringLiteral("type"), type}, {QStringLiteral("order_status"), orderStatus}});
    m_tableView->setModel(model);
    m_tableView->setTableFooterView(m_footer);
    connect(m_footer, &RefreshFooter::refreshRequested, this, [this] {
        loadMore();
        // The footer is told to stop right after the request is issued, without waiting for the
        // reply.
        m_footer->endRefreshing();
    });
}

void OrderListPage::reload()
{
    m_pages->reload();
}

void OrderListPage::loadMore()
{
    m_pages->loadMore();
}
