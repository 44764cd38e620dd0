/*
 * Draws a detail row with its name on the left, its info on the right and, for rows that lead on,
 * a hand-painted ">". setRow reads the roles and records whether the arrow is wanted. paintEvent
 * draws the arrow over the base painting.
 */
#include "ListDefaultCell.h"

#include "DetailBaoYangRows.h"

#include "platform/Theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int DisclosureWidth = 20;
}

ListDefaultCell::ListDefaultCell(QWidget *parent)
    : OrderListCell(parent),
      m_nameLabel(addLabel(QStringLiteral("nameLabel"), "cellTitle", 0, 0, 1, Fit::Elided)),
      m_infoLabel(addLabel(QStringLiteral("infoLabel"), "caption", 0, 1))
{
    setObjectName(DetailBaoYangRows::DefaultCell);
    m_infoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ListDefaultCell::setRow(const QModelIndex &index)
{
    m_nameLabel->setText(index.data(Qt::DisplayRole).toString());
    m_infoLabel->setText(index.data(DetailBaoYangRows::InfoRole).toString());
    m_disclosure = index.data(DetailBaoYangRows::DisclosureRole).toBool();
    // Room for the ">" only where it is drawn.
    grid()->setContentsMargins(15, 0, m_disclosure ? 15 + DisclosureWidth : 15, 0);
    update();
}

void ListDefaultCell::paintEvent(QPaintEvent *event)
{
    OrderListCell::paintEvent(event);
    if (!m_disclosure)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::color(Theme::Disclosure), 2));
    // The chevron is 6 wide and 12 tall and starts 22 from the right edge. In a 50-high row it
    // runs from (w-22, 19) to (w-16, 25) to (w-22, 31), inside the 35-pixel margin.
    const int x = width() - 22;
    const int y = height() / 2;
    painter.drawPolyline(QPolygon({QPoint(x, y - 6), QPoint(x + 6, y), QPoint(x, y + 6)}));
}
