/*
 * Draws a widget's focus ring above children that cover it. The overlay is a child of the owner,
 * sized to it and raised over its siblings, and a filter on the owner keeps its size, its stacking
 * and its repaint in step with the owner.
 */
#include "FocusRingOverlay.h"

#include "FocusRingStyle.h"

#include <QEvent>
#include <QPainter>

FocusRingOverlay::FocusRingOverlay(QWidget *owner) : QWidget(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("focusRingOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(owner->rect());
    owner->installEventFilter(this);
    raise();
    show();
}

bool FocusRingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(m_owner->rect());
            break;
        case QEvent::ChildAdded:
            // A child made later would cover the ring.
            raise();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The ring depends on the owner's focus, so each gain or loss repaints it.
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRingOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FocusRingStyle::drawFocusOf(m_owner, &painter, rect());
}
