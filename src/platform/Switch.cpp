/*
 * Draws a checkable button as an on/off switch. The track is filled with the on tint when checked
 * and outlined when unchecked, and a white knob sits at its right or left end. A focus ring is
 * added while the switch has the keyboard.
 */
#include "Switch.h"

#include "Theme.h"

#include <QPainter>
#include <QPainterPath>

Switch::Switch(QWidget *parent) : QAbstractButton(parent), m_onTint(Theme::color(Theme::Brand))
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Switch::setOnTintColor(const QColor &color)
{
    m_onTint = color;
    update();
}

QSize Switch::sizeHint() const
{
    return QSize(51, 31);
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    painter.setPen(isChecked() ? Qt::NoPen : QPen(Theme::color(Theme::Separator), 1.5));
    painter.setBrush(isChecked() ? m_onTint : QColor(Qt::white));
    painter.drawRoundedRect(track, radius, radius);

    // At the 51×31 size hint, the track runs from 1 to 50 across and is 29 tall, giving a 25-pixel
    // knob. The knob's left edge is 50 − 25 − 2 = 23 when on and 1 + 2 = 3 when off, so it sits 2
    // pixels inside the track either way.
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setPen(QPen(Theme::color(Theme::PressedShade), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));

    // The ring uses the same radius as the track.
    if (hasFocus()) {
        // The focus ring's colour, rounded like the track.
        painter.setPen(QPen(Theme::color(Theme::FocusRing), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
    }
}
