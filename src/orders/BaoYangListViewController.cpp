/*
 * Sets up the maintenance order screen as two tabs of the "baoyang" order list, list "0" and list
 * "1". Each tab has its own record model filled by BaoYangListModel::fromJson. Both tables draw
 * their rows with BaoYangListCell, and a tapped row opens the maintenance detail for that order.
 */
#include "BaoYangListViewController.h"

#include "BaoYangListCell.h"
#include "OrderListPage.h"

#include "platform/TableView.h"
#include "shell/LoginGate.h"

namespace {
RecordListModel<BaoYangListModel> *makeCareRows(QObject *parent)
{
    // The rows use the cell's reuse identifier, and the second argument builds each row's spoken
    // text from the shop name and the server's status wording.
    return new RecordListModel<BaoYangListModel>(
        BaoYangListCell::ReuseIdentifier,
        [](const BaoYangListModel &order) { return order.shop_name + QLatin1Char(' ') + order.baoyang_status_str; },
        parent);
}
} // namespace

BaoYangListViewController::BaoYangListViewController(QWidget *parent)
    : OrderTabsViewController(QStringLiteral("BaoYangListViewController"), QStringLiteral("保养订单"), parent),
      m_dataArray1(makeCareRows(this)), m_dataArray2(makeCareRows(this))
{
    const QString type = QStringLiteral("baoyang");
    setPages(new OrderListPage(this, type, QStringLiteral("0"), m_dataArray1, &BaoYangListModel::fromJson),
             new OrderListPage(this, type, QStringLiteral("1"), m_dataArray2, &BaoYangListModel::fromJson));
    // The init-capture copies the model pointer, because a structured binding cannot be captured
    // by name before C++20; each table then opens records from its own model.
    for (auto [table, rows] : {std::pair{tableView1(), m_dataArray1}, std::pair{tableView2(), m_dataArray2}}) {
        table->registerCell(BaoYangListCell::ReuseIdentifier, BaoYangListCell::RowHeight,
                            [] { return new BaoYangListCell; });
        connect(table, &TableView::rowTapped, this,
                [this, rows = rows](const QModelIndex &row) { openOrder(rows->recordAt(row.row())); });
    }
}

void BaoYangListViewController::openOrder(const BaoYangListModel &order)
{
    // The detail screen is created by name and given the order id as "bookid", the order time as
    // "time" and this list's reload callback as "block", then pushed through LoginGate.
    LoginGate::push(this, Screens::create(QStringLiteral("DetailBaoYangList"),
                                          {{QStringLiteral("bookid"), order.order_id},
                                           {QStringLiteral("time"), order.add_time_str},
                                           {QStringLiteral("block"), QVariant::fromValue(reloadBlock())}}));
}
