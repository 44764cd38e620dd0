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
    if (m_list && watched == m_list->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_list->verticalScrollBar();
        if (wheel->angleDelta().y() > 0 && bar->value() <= bar->minimum())
            beginRefreshing();
    } else if (m_list && watched == m_list && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Refresh)) {
        beginRefreshing();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
