/*
 * Sets up the wash-order tabs: two record models, one per tab, each filled by an OrderListPage for
 * type "xiche". Both tables make WashListCells whose pay callback opens the payment screen for
 * that row's order. The "listStatusChange" observer is added in viewWillAppear and removed in
 * viewWillDisappear, and the destructor removes any observation still left.
 */
#include "WashList.h"

#include "OrderListPage.h"
#include "WashListCell.h"

#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "shell/AppDelegate.h"
#include "shell/LoginGate.h"

namespace {
RecordListModel<WashListModel> *makeWashRows(QObject *parent)
{
    return new RecordListModel<WashListModel>(
        WashListCell::ReuseIdentifier,
        [](const WashListModel &order) { return order.shop_name + QLatin1Char(' ') + order.xiche_name; }, parent);
}
} // namespace

WashList::WashList(QWidget *parent)
    : OrderTabsViewController(QStringLiteral("WashList"), QStringLiteral("洗车订单"), parent),
      m_dataArray1(makeWashRows(this)), m_dataArray2(makeWashRows(this))
{
    const QString type = QStringLiteral("xiche");
    // The first page asks for status "0" and the second for "1", each into its own model, and both
    // read orders with WashListModel::fromJson.
    setPages(new OrderListPage(this, type, QStringLiteral("0"), m_dataArray1, &WashListModel::fromJson),
             new OrderListPage(this, type, QStringLiteral("1"), m_dataArray2, &WashListModel::fromJson));
    // A row itself leads nowhere: only its pay button acts.
    for (TableView *table : {tableView1(), tableView2()})
        table->registerCell(WashListCell::ReuseIdentifier, WashListCell::RowHeight, [this] {
            auto *cell = new WashListCell;
            // Every new cell gets a callback into this list, so the cell never decides how payment
            // happens.
            cell->payBlock = [this](const QString &orderId) { pay(orderId); };
            return cell;
        });
}

WashList::~WashList()
{
    // Drops every observation held by this object, covering a list destroyed while still shown.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void WashList::viewWillAppear(bool animated)
{
    OrderTabsViewController::viewWillAppear(animated);
    // Added on each appear and removed on each disappear, so at most one observation is active at
    // a time.
    NotificationCenter::defaultCenter().addObserver(this, AppDelegate::ListStatusChange,
                                                    [this](const QVariant &) { noticeAction(); });
}

void WashList::viewWillDisappear(bool animated)
{
    OrderTabsViewController::viewWillDisappear(animated);
    NotificationCenter::defaultCenter().removeObserver(this, AppDelegate::ListStatusChange);
}

void WashList::noticeAction()
{
    reloadBothPages();
}

void WashList::pay(const QString &orderId)
{
    // The payment screen is created by name, with the order id passed as its "orderid" property.
    LoginGate::push(this, Screens::create(QStringLiteral("PayFixVC"), {{QStringLiteral("orderid"), orderId}}));
}
