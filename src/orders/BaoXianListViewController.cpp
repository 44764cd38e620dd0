/*
 * Sets up the insurance order screen as two tabs of the "baoxian" order list, list "0" and list
 * "1". Each tab has its own record model filled by BaoXianListModel::fromJson. Both tables draw
 * their rows with BaoXianListCell, and a tapped row opens the insurance detail for that order.
 */
#include "BaoXianListViewController.h"

#include "BaoXianListCell.h"
#include "OrderListPage.h"

#include "platform/TableView.h"
#include "shell/LoginGate.h"

namespace {
RecordListModel<BaoXianListModel> *makeInsuranceRows(QObject *parent)
{
    // The rows use the cell's reuse identifier, and the second argument builds each row's spoken
    // text from the company name and the status text.
    return new RecordListModel<BaoXianListModel>(
        BaoXianListCell::ReuseIdentifier,
        [](const BaoXianListModel &order) { return order.gs_name + QLatin1Char(' ') + order.statusText(); }, parent);
}
} // namespace

BaoXianListViewController::BaoXianListViewController(QWidget *parent)
    : OrderTabsViewController(QStringLiteral("BaoXianListViewController"), QStringLiteral("保险订单"), parent),
      m_dataArray1(makeInsuranceRows(this)), m_dataArray2(makeInsuranceRows(this))
{
    const QString type = QStringLiteral("baoxian");
    setPages(new OrderListPage(this, type, QStringLiteral("0"), m_dataArray1, &BaoXianListModel::fromJson),
             new OrderListPage(this, type, QStringLiteral("1"), m_dataArray2, &BaoXianListModel::fromJson));
    // The init-capture copies the model pointer, because a structured binding cannot be captured
    // by name before C++20; each table then opens records from its own model.
    for (auto [table, rows] : {std::pair{tableView1(), m_dataArray1}, std::pair{tableView2(), m_dataArray2}}) {
        table->registerCell(BaoXianListCell::ReuseIdentifier, BaoXianListCell::RowHeight,
                            [] { return new BaoXianListCell; });
        connect(table, &TableView::rowTapped, this,
                [this, rows = rows](const QModelIndex &row) { openOrder(rows->recordAt(row.row())); });
    }
}

void BaoXianListViewController::openOrder(const BaoXianListModel &order)
{
    // The detail screen is created by name and given the order id as "idStr" and this list's
    // reload callback as "block", then pushed through LoginGate.
    LoginGate::push(this, Screens::create(QStringLiteral("DetailBaoXian"),
                                          {{QStringLiteral("idStr"), order.order_id},
                                           {QStringLiteral("block"), QVariant::fromValue(reloadBlock())}}));
}
