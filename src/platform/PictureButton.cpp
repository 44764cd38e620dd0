/*
 * Paints a bundled image as a focusable button. The pixmap is rebuilt at the widget's size on each
 * resize and painted with optional rounded clipping, a pressed shade and the style's focus frame.
 */
#include "PictureButton.h"

#include "Image.h"
#include "Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

PictureButton::PictureButton(const QString &imageName, QWidget *parent)
    : QAbstractButton(parent), m_imageName(imageName)
{
    setFocusPolicy(Qt::StrongFocus);
}

QSize PictureButton::sizeHint() const
{
    // The preferred size is the image's own size, so layouts start from it.
    return Image::size(m_imageName);
}

void PictureButton::setCornerRadius(int radius)
{
    m_cornerRadius = radius;
    update();
}

void PictureButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // Made once per size, not on every paint.
    m_picture = Image::named(m_imageName, size());
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_cornerRadius > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        // The pressed shade is filled after this, so the same clip rounds it too.
        painter.setClipPath(clip);
    }
    // Before the first resize m_picture is still null, and no picture is drawn.
    if (!m_picture.isNull())
        painter.drawPixmap(rect(), m_picture);
    if (isDown())
        painter.fillRect(rect(), Theme::color(Theme::PressedShade));
    if (hasFocus()) {
        // Clipping is switched off so that the rounded corners do not cut the focus frame.
        painter.setClipping(false);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
