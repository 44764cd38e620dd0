/*
 * Builds the order-page row from MyCell's row and adds a fixed-size dot styled by the theme role
 * "redPoint"; the dot starts hidden and is placed in the row only when the row's layout is
 * horizontal.
 */
#include "RedPointMyCell.h"

#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

RedPointMyCell::RedPointMyCell(QWidget *parent)
    : MyCell(QStringLiteral("headimageView"), parent), m_redPoint(new QLabel(this))
{
    setObjectName(QStringLiteral("RedPointMyCell"));
    m_redPoint->setObjectName(QStringLiteral("redPoint"));
    m_redPoint->setFixedSize(DotSize, DotSize);
    Theme::setRole(m_redPoint, "redPoint");
    m_redPoint->hide();
    // Right after the title.
    if (auto *row = qobject_cast<QHBoxLayout *>(layout()))
        row->insertWidget(2, m_redPoint);
}
