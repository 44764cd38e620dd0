/*
 * A push button that shows one title while enabled and another while disabled, and can lay a
 * picture over its styled face. The setters store a title and show whichever one fits the current
 * state. Every enabled change shows the matching title again.
 */
#include "StateTitleButton.h"

#include "platform/FocusRingStyle.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

// Both titles start as the given one, so the text stays the same across states until a setter
// changes one of them.
StateTitleButton::StateTitleButton(const QString &title, QWidget *parent)
    : QPushButton(title, parent), m_normalTitle(title), m_disabledTitle(title)
{
}

void StateTitleButton::setNormalTitle(const QString &title)
{
    m_normalTitle = title;
    showTitle();
}

void StateTitleButton::setDisabledTitle(const QString &title)
{
    m_disabledTitle = title;
    showTitle();
}

void StateTitleButton::setBackgroundPicture(const QPixmap &picture)
{
    m_background = picture;
    update();
}

void StateTitleButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // Checking the state on each EnabledChange keeps the text right however the button got
    // disabled.
    if (event->type() == QEvent::EnabledChange)
        showTitle();
}

void StateTitleButton::showTitle()
{
    setText(isEnabled() ? m_normalTitle : m_disabledTitle);
}

void StateTitleButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    // Without a picture the style's own face is all that shows.
    if (m_background.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // The picture is clipped to corners of radius 5.
    clip.addRoundedRect(QRectF(rect()), 5, 5);
    painter.setClipPath(clip);
    painter.drawPixmap(rect(), m_background);
    // The picture covers the face the style drew, focus ring included: the ring goes on top.
    painter.setClipping(false);
    FocusRingStyle::drawFocusOf(this, &painter, rect());
}
