/*
 * Draws each shop row once into a pixmap sized in device pixels, keyed by everything the row
 * shows, and afterwards only copies that pixmap into the view. paint() looks up or builds the
 * pixmap, and paintRow() lays the row out at fixed point offsets from its top-left corner. Scaled
 * logos, the placeholder and the stars go through the application's pixmap cache under keys of
 * their own, apart from the delegate's row cache, which charges each row by its byte size. A row
 * too large for the budget is painted straight onto the view's painter.
 */
#include "RecommendShopCell.h"

#include "RecommendShopListModel.h"

#include "platform/Image.h"
#include "platform/Theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmapCache>

namespace {
const QString OpeningHours = QStringLiteral("8:00-20:00");
constexpr int DistanceGap = 10;   // between the name and the distance

// A copy of the row's font with its size given in pixels rather than points.
QFont pixelFont(const QFont &base, int pixels)
{
    QFont font(base);
    font.setPixelSize(pixels);
    return font;
}
} // namespace

// Every row is Height (80) high and as wide as the view offers it; the index plays no part.
QSize RecommendShopCell::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index)
    return {option.rect.width(), Height};
}

QPixmap RecommendShopCell::scaled(const QPixmap &picture, const QString &key, const QSize &size)
{
    // The key holds both the source key and the target size, so the same picture at two sizes is
    // kept twice and never drawn from the wrong scale; e.g. "a.png" at 70 x 58 gives
    // "shopcell:a.png:70x58".
    const QString cacheKey = QStringLiteral("shopcell:%1:%2x%3").arg(key).arg(size.width()).arg(size.height());
    QPixmap result;
    if (QPixmapCache::find(cacheKey, &result))
        return result;
    // Stretched to exactly this size: the aspect ratio is not kept.
    result = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(cacheKey, result);
    return result;
}

QString RecommendShopCell::rowKey(const QStyleOptionViewItem &option, const QModelIndex &index, qreal ratio)
{
    const QVariant logo = index.data(RecommendShopListModel::LogoRole);
    // The logo's pixmap cache key stands for its pixels, so when a logo arrives the row gets a new
    // key and the picture drawn with the placeholder is not reused; no logo gives an empty field.
    const QString logoKey = logo.isValid() ? QString::number(logo.value<QPixmap>().cacheKey()) : QString();
    // Fields are joined by a character that no text of a row holds.
    const QChar separator(0x1f);
    // Width and ratio are part of the key because they fix the pixmap's size, and the font family
    // because the texts are laid out in it.
    return QStringList{QString::number(option.rect.width()), QString::number(ratio), option.font.family(), logoKey,
                       index.data(Qt::DisplayRole).toString(),
                       index.data(RecommendShopListModel::AddressRole).toString(),
                       index.data(RecommendShopListModel::DistanceRole).toString()}
        .join(separator);
}

void RecommendShopCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // An empty rect would give a null pixmap, and there is nothing to draw anyway.
    if (option.rect.isEmpty())
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QString key = rowKey(option, index, ratio);
    const QPixmap *row = m_rows.object(key);
    if (!row) {
        // Sized in device pixels: a 375 x 80 row at ratio 2 becomes 750 x 160, and the ratio set
        // below makes it draw back at 375 x 80.
        auto *drawn = new QPixmap((QSizeF(option.rect.size()) * ratio).toSize());
        drawn->setDevicePixelRatio(ratio);
        {
            // The painter ends at the closing brace, before the pixmap goes into the cache and is
            // drawn.
            QPainter rowPainter(drawn);
            QStyleOptionViewItem local(option);
            // The row is drawn at the origin of its own picture, so the rect keeps its size but
            // moves to (0, 0).
            local.rect = QRect(QPoint(0, 0), option.rect.size());
            paintRow(&rowPainter, local, index);
        }
        // Four bytes per device pixel: the 750 x 160 row costs 480,000 bytes, so the 8 MiB budget
        // holds about seventeen such rows.
        const qsizetype bytes = qsizetype(drawn->width()) * drawn->height() * 4;
        // A row larger than the whole budget is not kept (the cache deletes it): drawn directly.
        if (!m_rows.insert(key, drawn, bytes)) {
            paintRow(painter, option, index);
            return;
        }
        // The cache owns the pixmap from here; it is used at once, before any later insert can
        // evict it.
        row = drawn;
    }
    painter->drawPixmap(option.rect.topLeft(), *row);
}

void RecommendShopCell::paintRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect row = option.rect;
    const int s = row.width();
    const QPoint o = row.topLeft();
    // Pen, font, brush and antialiasing are changed below; the save keeps them from leaking into
    // the view's painter when a row is drawn directly.
    painter->save();
    // Covers the whole row, including the new pixmap, whose pixels start out undefined.
    painter->fillRect(row, Qt::white);

    // Logo, or the placeholder while it loads or when it cannot be had.
    const QRect logoRect(o + QPoint(10, 10), LogoSize);
    const QVariant logo = index.data(RecommendShopListModel::LogoRole);
    // The logo is cached under its URL and the placeholder under a fixed key, so the two never
    // collide.
    if (logo.isValid())
        painter->drawPixmap(logoRect, scaled(logo.value<QPixmap>(),
                                             index.data(RecommendShopListModel::LogoUrlRole).toString(),
                                             logoRect.size()));
    else
        painter->drawPixmap(logoRect, scaled(Image::named(QStringLiteral("moren.jpg")), QStringLiteral(":moren"),
                                             logoRect.size()));

    // Texts: server text drawn as it is, never as markup.
    // The name ends in "…" before the distance and the address in "…" at the row's end, so
    // that on a narrow phone neither runs into the distance, the stars or the next row.
    painter->setPen(Theme::color(Theme::DetailText));
    const QFont textFont = pixelFont(option.font, 16);
    painter->setFont(textFont);
    const QFontMetrics metrics(textFont);
    // The name's width is the row minus the 90-point text column, the gap and the 90 points kept
    // for the distance: 320 - 90 - 10 - 90 = 130 on a 320-wide row, and never below 0.
    const QRect nameRect(o + QPoint(90, 4), QSize(qMax(0, s - 90 - DistanceGap - 90), 22));
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameRect.width()));
    // The address runs to 10 points from the right edge: 220 points on a 320-wide row.
    const QRect addressRect(o + QPoint(90, 52), QSize(qMax(0, s - 100), 24));
    painter->drawText(addressRect, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(index.data(RecommendShopListModel::AddressRole).toString(), Qt::ElideRight,
                                         addressRect.width()));
    painter->setFont(pixelFont(option.font, 14));
    // The distance sits in an 80-point box that ends 10 points from the right edge; it is not
    // elided.
    painter->drawText(QRect(o + QPoint(s - 90, 4), QSize(80, 22)), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(RecommendShopListModel::DistanceRole).toString());

    // The opening-hours badge and the stars are the same on every row.
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect badge(o + QPoint(90, 33), QSize(50, 14));
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::color(Theme::HoursBadge));
    painter->drawRoundedRect(badge, 5, 5);
    painter->setPen(Qt::white);
    painter->setFont(pixelFont(option.font, 8));
    painter->drawText(badge, Qt::AlignCenter, OpeningHours);
    const QRect stars(o + QPoint(170, 30), QSize(90, 20));
    painter->drawPixmap(stars, scaled(Image::named(QStringLiteral("fillStar")), QStringLiteral(":fillStar"), stars.size()));

    // The 1-point line lies on the last pixel row of the 80-high row, 10 points in from each side.
    painter->fillRect(QRect(o + QPoint(10, 79), QSize(s - 20, 1)), Theme::color(Theme::RowLine));
    painter->restore();
}
