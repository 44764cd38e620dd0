/*
 * Holds what one screen shows in the navigation bar, and emits changed from each setter. Widgets
 * handed over are reparented into a hidden stash widget, created on first use, so the item owns
 * them until they are replaced or it is destroyed.
 */
#include "NavigationItem.h"

NavigationItem::NavigationItem(QObject *parent) : QObject(parent) {}

NavigationItem::~NavigationItem()
{
    delete m_titleView;
    delete m_leftItem;
    delete m_rightItem;
    delete m_stash;
}

QWidget *NavigationItem::stash()
{
    if (!m_stash) {
        m_stash = new QWidget;
        m_stash->hide();
    }
    return m_stash;
}

void NavigationItem::adopt(QPointer<QWidget> &slot, QWidget *widget)
{
    // Setting the widget already held returns early, so that widget is not deleted and then
    // installed again.
    if (slot == widget)
        return;
    delete slot;
    slot = widget;
    if (widget) {
        widget->hide();
        widget->setParent(stash());
    }
    emit changed();
}

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget *view) { adopt(m_titleView, view); }
void NavigationItem::setLeftItem(QWidget *item) { adopt(m_leftItem, item); }
void NavigationItem::setRightItem(QWidget *item) { adopt(m_rightItem, item); }

void NavigationItem::setBackTitle(const QString &title)
{
    m_backTitle = title;
    emit changed();
}
