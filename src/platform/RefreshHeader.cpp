#include "RefreshHeader.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

RefreshHeader::RefreshHeader(QAbstractScrollArea *list) : QObject(list), m_list(list)
{
    setObjectName(QStringLiteral("refreshHeader"));
    list->installEventFilter(this);
    list->viewport()->installEventFilter(this);
}

void RefreshHeader::beginRefreshing()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    emit refreshRequested();
}

bool RefreshHeader::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is looked at first: while the list is being destroyed its viewport still
    // sends events through here, and the list is no longer a scroll area to ask.
    if (event->type() == QEvent::Wheel && m_list && watched == m_list->viewport()) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_list->verticalScrollBar();
        if (wheel->angleDelta().y() > 0 && bar->value() <= bar->minimum())
            beginRefreshing();
    } else if (event->type() == QEvent::KeyPress && m_list && watched == m_list
               && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Refresh)) {
        beginRefreshing();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
