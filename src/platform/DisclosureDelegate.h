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

private:
    int m_rowHeight;
};
