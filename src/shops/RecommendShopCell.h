#pragma once

#include <QStyledItemDelegate>

// Draws a nearby shop of the home page's list (80 points high) from a RecommendShopListModel
// row: logo, name, distance, the opening-hours badge, five stars, address and a bottom line.
// The logo shows the placeholder until the picture has arrived.
class RecommendShopCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int Height = 80;
    static constexpr QSize LogoSize{70, 58};

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // The picture at the size it is drawn, kept in the application's pixmap cache.
    static QPixmap scaled(const QPixmap &picture, const QString &key, const QSize &size);
};
