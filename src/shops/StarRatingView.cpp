/*
 * Draws a star rating: the hollow stars first, then the left part of the filled-star picture over
 * them. The widget repaints on each setRating and paints through the same static paint() that
 * lists call directly.
 */
#include "StarRatingView.h"

#include "platform/Image.h"

#include <QPainter>
#include <cmath>

StarRatingView::StarRatingView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StarRatingView"));
    setFixedSize(Width, Height);
    setRating(0);
}

void StarRatingView::setRating(double rating)
{
    m_rating = rating;
    // The accessible name carries the rating as given, for example 评分4.5.
    setAccessibleName(QStringLiteral("评分%1").arg(rating));
    update();
}

int StarRatingView::filledWidth(double rating)
{
    // Single precision, as the rating is kept; a part of a point still shows as a whole one.
    const float part = float(rating) / 5.0f * float(Width);
    // The negated test also catches NaN, since every comparison with NaN is false.
    if (!(part > 0.0f))
        return 0;
    // Worked examples: 2.5 gives 45 and stays 45; 4.3 gives 77.4, rounded up to 78; 7 gives 126,
    // capped at 90.
    return std::min(Width, int(std::ceil(part)));
}

void StarRatingView::paint(QPainter *painter, const QPoint &topLeft, double rating)
{
    painter->drawPixmap(topLeft, Image::named(QStringLiteral("emptyStar")));
    const QPixmap filled = Image::named(QStringLiteral("fillStar"));
    const int width = filledWidth(rating);
    if (width <= 0 || filled.isNull())
        return;
    // The source rectangle is in pixmap pixels, so at a device pixel ratio of 2 a width of 45
    // takes 90 source pixels.
    const qreal scale = filled.devicePixelRatio();
    painter->drawPixmap(QRectF(topLeft, QSizeF(width, Height)), filled,
                        QRectF(0, 0, width * scale, Height * scale));
}

void StarRatingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(&painter, QPoint(0, 0), m_rating);
}
