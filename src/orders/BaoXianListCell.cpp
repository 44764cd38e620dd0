/*
 * Fills an insurance order row from its record. The constructor places five labels on the order
 * list cell's grid. setRow, called with the row's model index, looks up the record and hands it to
 * loadDataFromModel.
 */
#include "BaoXianListCell.h"

#include "platform/Labels.h"
#include "platform/RecordListModel.h"

#include <QLabel>

BaoXianListCell::BaoXianListCell(QWidget *parent)
    : OrderListCell(parent),
      m_baoxianCompany(addLabel(QStringLiteral("baoxianCompany"), "carTitle", 0, 0)),
      m_stausLabel(addLabel(QStringLiteral("stausLabel"), "price", 0, 1)),
      m_carNo(addLabel(QStringLiteral("carNo"), "cellTitle", 1, 0)),
      m_flLabel(addLabel(QStringLiteral("flLabel"), "brandCaption", 1, 1)),
      m_timeLabel(addLabel(QStringLiteral("timeLabel"), "caption", 2, 0, 2))
{
    // The object name is the reuse identifier that the list registers this cell under.
    setObjectName(ReuseIdentifier);
    // Status and rebate sit in the second column, held to its right edge.
    m_stausLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_flLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void BaoXianListCell::setRow(const QModelIndex &index)
{
    // An index that carries no insurance record leaves the labels as they were.
    if (const BaoXianListModel *model = RecordListModel<BaoXianListModel>::recordOf(index))
        loadDataFromModel(*model);
}

void BaoXianListCell::loadDataFromModel(const BaoXianListModel &model)
{
    Labels::setLine(m_timeLabel, model.add_time_str);
    Labels::setLine(m_baoxianCompany, model.gs_name);
    Labels::setLine(m_carNo, model.car_no);
    Labels::setLine(m_flLabel, model.rebateText());
    Labels::setLine(m_stausLabel, model.statusText());
}
