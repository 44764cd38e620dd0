/*
 * Turns mouse drags on a scroll area's viewport into moves of its vertical scroll bar, through an
 * event filter. The filter object is the area's child, so it lives as long as the area. A press
 * only records where it began. Moves past the threshold start the drag and scroll, and the release
 * ends it.
 */
#include "DragScroller.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
// Pixels the mouse must move up or down before a press becomes a drag.
constexpr int DragThreshold = 8;
}

DragScroller::DragScroller(QAbstractScrollArea *area) : QObject(area), m_area(area)
{
    area->viewport()->installEventFilter(this);
}

bool DragScroller::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            m_pressPos = mouse->globalPosition().toPoint();
            m_startValue = m_area->verticalScrollBar()->value();
        }
        // The press is never consumed, so the list still sees it as the start of a possible tap.
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_pressed)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int dy = mouse->globalPosition().toPoint().y() - m_pressPos.y();
        if (!m_dragging && std::abs(dy) > DragThreshold) {
            m_dragging = true;
            emit willBeginDragging();
        }
        if (m_dragging) {
            // The content follows the mouse: dragging down 30 pixels lowers the scroll value by 30
            // from where it started.
            m_area->verticalScrollBar()->setValue(m_startValue - dy);
            // Consumed, so the list does not also act on the moves of a drag.
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            return false;
        m_pressed = false;
        if (m_dragging) {
            m_dragging = false;
            emit didEndDecelerating();
            return true;   // a drag is not a tap
        }
        return false;
    }
    default:
        return false;
    }
}
