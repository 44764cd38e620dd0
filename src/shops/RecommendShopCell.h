#pragma once

#include <QCache>
#include <QPixmap>
#include <QStyledItemDelegate>

// Draws a nearby shop of the home page's list (80 points high) from a RecommendShopListModel
// row: logo, name, distance, the opening-hours badge, five stars, address and a bottom line.
// The logo shows the placeholder until the picture has arrived.
//
// A row is drawn once into a picture of its own, and that picture is copied whenever the row
// is drawn again: laying out and drawing its texts costs far more than the copy, and a list
// being scrolled draws the same rows on every frame. The pictures are kept for the rows most
// recently drawn, within a fixed memory budget.
class RecommendShopCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int Height = 80;
    static constexpr QSize LogoSize{70, 58};

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Memory for the pictures of drawn rows: a few screens of rows.
    static constexpr int RowPicturesBytes = 8 * 1024 * 1024;

private:
    // The picture at the size it is drawn, kept in the application's pixmap cache.
    static QPixmap scaled(const QPixmap &picture, const QString &key, const QSize &size);
    // What the row shows, as the key of its drawn picture: the picture changes with any of it.
    static QString rowKey(const QStyleOptionViewItem &option, const QModelIndex &index, qreal ratio);
    void paintRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

    mutable QCache<QString, QPixmap> m_rows{RowPicturesBytes};
};
