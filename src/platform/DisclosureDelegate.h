#pragma once

#include <QStyledItemDelegate>

// Plain list rows (the row's picture and text, as the standard item view draws them) of a
// fixed height, with a disclosure chevron at the right and a line under the row.
class DisclosureDelegate : public QStyledItemDelegate
{
public:
    DisclosureDelegate(int rowHeight, QObject *parent);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The chevron at the right end of rect and the line under it, as these rows draw them; for
    // cell widgets that look like such rows.
    static void paintDisclosure(QPainter *painter, const QRect &rect);

private:
    int m_rowHeight;
};
