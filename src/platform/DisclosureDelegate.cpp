/*
 * Draws list rows at a fixed height. The standard item drawing is narrowed to leave room on the
 * right, then paintDisclosure draws a chevron and an underline over the full row; cell widgets can
 * call it too.
 */
#include "DisclosureDelegate.h"

#include "Theme.h"

#include <QPainter>

DisclosureDelegate::DisclosureDelegate(int rowHeight, QObject *parent)
    : QStyledItemDelegate(parent), m_rowHeight(rowHeight)
{
}

QSize DisclosureDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_rowHeight};
}

void DisclosureDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem textOption(option);
    // 24 pixels are kept clear for the chevron, which is drawn 14 left of the right edge and spans
    // 3 to each side.
    textOption.rect.adjust(0, 0, -24, 0);
    QStyledItemDelegate::paint(painter, textOption, index);
    paintDisclosure(painter, option.rect);
}

void DisclosureDelegate::paintDisclosure(QPainter *painter, const QRect &rect)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Theme::color(Theme::Disclosure), 2));
    const QPoint c(rect.right() - 14, rect.center().y());
    painter->drawPolyline(QList<QPoint>{c + QPoint(-3, -6), c + QPoint(3, 0), c + QPoint(-3, 6)});
    painter->setPen(Theme::color(Theme::Separator));
    painter->drawLine(rect.left() + 15, rect.bottom(), rect.right(), rect.bottom());
    painter->restore();
}
