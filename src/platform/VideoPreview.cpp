/*
 * Draws the stored camera frame so it covers the widget, cropping the overhang, and maps view
 * rectangles back onto that frame. Both paintEvent and pictureArea go through shownPart, so a
 * rectangle picked on screen lands on the same pixels that were drawn.
 */
#include "VideoPreview.h"

#include "Theme.h"

#include <QPainter>

VideoPreview::VideoPreview(QWidget *parent) : QWidget(parent)
{
    // Every pixel is painted, either the frame or the ground fill, so Qt can skip clearing the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoPreview::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

QRectF VideoPreview::shownPart(const QSizeF &picture, const QSizeF &view)
{
    if (picture.isEmpty() || view.isEmpty())
        return {};
    // Scaling the view's size to fit inside the picture gives the largest crop with the view's
    // proportions: a 1920x1080 frame in a 375x667 view gives about 607x1080, centred at x ≈ 656.
    const QSizeF shown = view.scaled(picture, Qt::KeepAspectRatio);
    return QRectF(QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2), shown);
}

QRectF VideoPreview::pictureArea(const QRectF &viewRect, const QSizeF &picture, const QSizeF &view)
{
    const QRectF shown = shownPart(picture, view);
    if (shown.isEmpty())
        return {};
    // One factor serves both axes because shown has the view's proportions; in the example it is
    // about 1.62.
    const double scale = shown.width() / view.width();   // picture pixels per view point
    const QRectF onPicture(shown.x() + viewRect.x() * scale, shown.y() + viewRect.y() * scale,
                           viewRect.width() * scale, viewRect.height() * scale);
    return QRectF(onPicture.x() / picture.width(), onPicture.y() / picture.height(),
                  onPicture.width() / picture.width(), onPicture.height() / picture.height());
}

void VideoPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Theme::color(Theme::CameraGround));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), m_picture, shownPart(m_picture.size(), size()));
}
