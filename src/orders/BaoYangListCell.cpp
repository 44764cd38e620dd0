/*
 * Fills a maintenance order row from its record. The constructor places six labels on the order
 * list cell's grid, with the shop name elided. setRow looks up the row's record and passes it to
 * loadDatafromModel.
 */
#include "BaoYangListCell.h"

#include "platform/Labels.h"
#include "platform/RecordListModel.h"

#include <QLabel>

BaoYangListCell::BaoYangListCell(QWidget *parent)
    : OrderListCell(parent),
      m_shopName(addLabel(QStringLiteral("shopName"), "carTitle", 0, 0, 1, Fit::Elided)),
      m_dingdanID(addLabel(QStringLiteral("dingdanID"), "caption", 1, 0, 2)),
      m_shopPhone(addLabel(QStringLiteral("shopPhone"), "caption", 2, 0, 2)),
      m_statusLabel(addLabel(QStringLiteral("statusLabel"), "price", 0, 1)),
      m_carnoLabel(addLabel(QStringLiteral("carnoLabel"), "cellTitle", 3, 0, 2)),
      m_timeLabel(addLabel(QStringLiteral("timeLabel"), "caption", 4, 0, 2))
{
    setObjectName(ReuseIdentifier);
    // The status sits at the right edge of the first line, across from the shop name.
    m_statusLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The status is read whole; the shop's name gives way to it.
    m_statusLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

void BaoYangListCell::setRow(const QModelIndex &index)
{
    // An index that carries no maintenance record leaves the labels as they were.
    if (const BaoYangListModel *model = RecordListModel<BaoYangListModel>::recordOf(index))
        loadDatafromModel(*model);
}

void BaoYangListCell::loadDatafromModel(const BaoYangListModel &model)
{
    Labels::setLine(m_shopName, model.shop_name);
    Labels::setLine(m_carnoLabel, model.car_no);
    Labels::setLine(m_timeLabel, model.add_time_str);
    Labels::setLine(m_dingdanID, model.order_sn);
    // The prefix is always added, so an empty shop_tel still shows "电话:".
    Labels::setLine(m_shopPhone, QStringLiteral("电话:%1").arg(model.shop_tel));
    // The status is shown exactly as the server words it, with no mapping.
    Labels::setLine(m_statusLabel, model.baoyang_status_str);
}
