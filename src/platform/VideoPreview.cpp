#include "VideoPreview.h"

#include "Theme.h"

#include <QPainter>

VideoPreview::VideoPreview(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoPreview::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void VideoPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), Theme::color(Theme::CameraGround));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}
