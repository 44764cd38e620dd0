/*
 * Lays a wash order out on the OrderListCell grid and fills it from a WashListModel each time the
 * table assigns a row. The cell remembers the id of the order it shows, so a reused cell's pay
 * button pays the row it displays now. payClick hands that id to the payBlock set by the list.
 */
#include "WashListCell.h"

#include "platform/Labels.h"
#include "platform/RecordListModel.h"
#include "platform/Theme.h"
#include "shell/Money.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

WashListCell::WashListCell(QWidget *parent)
    : OrderListCell(parent),
      m_shopName(addLabel(QStringLiteral("shopName"), "carTitle", 0, 0)),
      m_phoneLabel(addLabel(QStringLiteral("phoneLabel"), "caption", 1, 0)),
      m_carNoLabel(addLabel(QStringLiteral("carNoLabel"), "cellTitle", 2, 0)),
      m_priceLabel(addLabel(QStringLiteral("priceLabel"), "price", 2, 1)),
      m_orderIdLabel(addLabel(QStringLiteral("orderIdLabel"), "caption", 3, 0, 2)),
      m_timeLabel(addLabel(QStringLiteral("timeLabel"), "caption", 4, 0)),
      m_xiCheType(addLabel(QStringLiteral("xiCheType"), "cellTitle", 0, 1)),
      m_payButton(new QPushButton(this))
{
    setObjectName(ReuseIdentifier);
    m_xiCheType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_priceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_payButton->setObjectName(QStringLiteral("payButton"));
    m_payButton->setFixedSize(70, 28);
    Theme::setRole(m_payButton, "payNow");
    grid()->addWidget(m_payButton, 4, 1, Qt::AlignRight);
    connect(m_payButton, &QPushButton::clicked, this, &WashListCell::payClick);
}

void WashListCell::setRow(const QModelIndex &index)
{
    // An index without a record leaves the cell showing whatever it showed before.
    if (const WashListModel *model = RecordListModel<WashListModel>::recordOf(index))
        loadDataFromModel(*model);
}

void WashListCell::loadDataFromModel(const WashListModel &model)
{
    // Overwritten on every load, so a reused cell never pays its previous row's order.
    m_orderId = model.order_id;
    Labels::setLine(m_shopName, model.shop_name);
    Labels::setLine(m_carNoLabel, model.car_no);
    Labels::setLine(m_phoneLabel, QStringLiteral("电话:%1").arg(model.shop_tel));
    // Worked example: "12.5" is read as 1250 cents before formatting. A price that does not parse
    // shows as 0 rather than blank.
    m_priceLabel->setText(QStringLiteral("¥") + Money::text(Money::cents(model.shifu_price).value_or(0)));
    Labels::setLine(m_orderIdLabel, QStringLiteral("订单号:%1").arg(model.order_id));
    Labels::setLine(m_timeLabel, model.add_time_str);
    Labels::setLine(m_xiCheType, model.xiche_name);

    const WashListModel::PayButton pay = model.payButton();
    // For any status other than 1 or 3 the default PayButton hides the button.
    m_payButton->setVisible(pay.shown);
    m_payButton->setText(pay.title);
    // A paid order ("已支付") shows the button but disabled.
    m_payButton->setEnabled(pay.enabled);
    // Named by its order: every row has one.
    m_payButton->setAccessibleName(QStringLiteral("%1 订单号:%2").arg(pay.title, model.order_id));
}

void WashListCell::payClick()
{
    // Without a callback, or without an order id, a tap does nothing.
    if (payBlock && !m_orderId.isEmpty())
        payBlock(m_orderId);
}
