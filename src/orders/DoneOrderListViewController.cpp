/*
 * Base for the one-page order lists: a table of raw order objects for one order type, paged by
 * OrderListPage. The constructor makes the record model with its row text and hands it to the
 * page, which owns the table. viewDidLoad shows that table at full size, and loadData asks the
 * page to reload.
 */
#include "DoneOrderListViewController.h"

#include "OrderListPage.h"
#include "WeiXiuListCell.h"

#include "platform/TableView.h"
#include "shell/Json.h"

namespace {
QJsonObject orderObject(const QJsonValue &order)
{
    // Each reply entry is used as an order just as it is. An entry that is not an object becomes
    // an empty object.
    return order.toObject();
}
} // namespace

DoneOrderListViewController::DoneOrderListViewController(const QString &className, const QString &title,
                                                         const QString &type, QWidget *parent)
    : ViewController(parent),
      m_dataArray(new RecordListModel<QJsonObject>(
          WeiXiuListCell::ReuseIdentifier,
          [](const QJsonObject &order) {
              // The row text is the shop name from the nested "shop_info", a space, then
              // "add_time_str". For example, shop "A" and time "T" give "A T".
              return Json::text(Json::object(order, QStringLiteral("shop_info")), QStringLiteral("shop_name"))
                     + QLatin1Char(' ') + Json::text(order, QStringLiteral("add_time_str"));
          },
          this)),
      m_page(new OrderListPage(this, type, QStringLiteral("1"), m_dataArray, &orderObject))
{
    setObjectName(className);
    setTitle(title);
    // tableView() comes from the page, which already exists here because m_page is built in the
    // initialiser list after m_dataArray.
    tableView()->setObjectName(QStringLiteral("tableView"));
    tableView()->registerCell(WeiXiuListCell::ReuseIdentifier, WeiXiuListCell::RowHeight,
                              [] { return new WeiXiuListCell; });
}

TableView *DoneOrderListViewController::tableView() const
{
    return m_page->tableView();
}

void DoneOrderListViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createTableView();
    loadData();
}

void DoneOrderListViewController::createTableView()
{
    tableView()->setGeometry(rect());
    tableView()->show();
}

void DoneOrderListViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // The table always fills the whole screen.
    tableView()->setGeometry(rect());
}

void DoneOrderListViewController::loadData()
{
    m_page->reload();
}
