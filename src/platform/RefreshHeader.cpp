/*
 * Fires refreshRequested once per refresh, when the list is pulled past its top or the platform
 * refresh key is pressed in it, until endRefreshing() clears the flag.
 */
#include "RefreshHeader.h"

#include "TableView.h"

#include <QEvent>
#include <QKeyEvent>

RefreshHeader::RefreshHeader(TableView *list) : QObject(list), m_list(list)
{
    setObjectName(QStringLiteral("refreshHeader"));
    list->installEventFilter(this);
    connect(list, &TableView::pulledPastTop, this, &RefreshHeader::beginRefreshing);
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
    // The key is consumed, so the list does not also handle it.
    if (event->type() == QEvent::KeyPress && m_list && watched == m_list
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Refresh)) {
        beginRefreshing();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
