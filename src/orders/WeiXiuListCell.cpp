/*
 * Places four labels on the OrderListCell grid, with the time in row 2 spanning both columns and
 * the price right-aligned beside the plate. Each label is filled from the raw order object that
 * the row's model holds.
 */
#include "WeiXiuListCell.h"

#include "platform/Labels.h"
#include "platform/RecordListModel.h"
#include "shell/Json.h"

#include <QLabel>

WeiXiuListCell::WeiXiuListCell(QWidget *parent)
    : OrderListCell(parent),
      m_time(addLabel(QStringLiteral("time"), "caption", 2, 0, 2)),
      m_shopname(addLabel(QStringLiteral("shopname"), "carTitle", 0, 0)),
      m_carLabel(addLabel(QStringLiteral("carLabel"), "cellTitle", 1, 0)),
      m_price(addLabel(QStringLiteral("price"), "price", 1, 1))
{
    setObjectName(ReuseIdentifier);
    m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void WeiXiuListCell::setRow(const QModelIndex &index)
{
    // This cell's rows come from a RecordListModel of plain QJsonObjects; an index without one
    // leaves the cell as it was.
    if (const QJsonObject *order = RecordListModel<QJsonObject>::recordOf(index))
        loadDataFromOrder(*order);
}

void WeiXiuListCell::loadDataFromOrder(const QJsonObject &order)
{
    // A missing or empty shop or car shows nothing rather than the previous row's.
    Labels::setLine(m_time, Json::text(order, QStringLiteral("add_time_str")));
    // The shop name is looked up inside the nested "shop_info" object, and the plate inside
    // "car_info".
    Labels::setLine(m_shopname, Json::text(Json::object(order, QStringLiteral("shop_info")), QStringLiteral("shop_name")));
    Labels::setLine(m_carLabel, Json::text(Json::object(order, QStringLiteral("car_info")), QStringLiteral("car_no")));
    // The price is shown as the server's text, without conversion; an empty one leaves just "¥".
    Labels::setLine(m_price, QStringLiteral("¥") + Json::text(order, QStringLiteral("shifu_price")));
}
