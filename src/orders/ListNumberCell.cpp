/*
 * Shows the detail's first row: the order number on the left and the order time right-aligned,
 * read from DisplayRole and InfoRole.
 */
#include "ListNumberCell.h"

#include "DetailBaoYangRows.h"

#include <QLabel>

ListNumberCell::ListNumberCell(QWidget *parent)
    : OrderListCell(parent),
      m_numberLabel(addLabel(QStringLiteral("numberLabel"), "cellTitle", 0, 0)),
      m_timeLabel(addLabel(QStringLiteral("timeLabel"), "caption", 0, 1))
{
    setObjectName(DetailBaoYangRows::NumberCell);
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ListNumberCell::setRow(const QModelIndex &index)
{
    m_numberLabel->setText(index.data(Qt::DisplayRole).toString());
    m_timeLabel->setText(index.data(DetailBaoYangRows::InfoRole).toString());
}
