#include "PictureButton.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

PictureButton::PictureButton(const QPixmap &picture, QWidget *parent) : QAbstractButton(parent), m_picture(picture)
{
    setFocusPolicy(Qt::StrongFocus);
}

QSize PictureButton::sizeHint() const
{
    return m_picture.deviceIndependentSize().toSize();
}

void PictureButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // Scaled once per size, not on every paint.
    const qreal ratio = devicePixelRatioF();
    m_scaled = m_picture.isNull() ? QPixmap()
                                  : m_picture.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_scaled.setDevicePixelRatio(ratio);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_scaled.isNull())
        painter.drawPixmap(0, 0, m_scaled);
    if (isDown())
        painter.fillRect(rect(), QColor(0, 0, 0, 40));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
