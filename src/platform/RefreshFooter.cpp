#include "RefreshFooter.h"

#include "Theme.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

RefreshFooter::RefreshFooter(QAbstractScrollArea *list, QWidget *parent)
    : QWidget(parent), m_list(list), m_button(new QPushButton(QStringLiteral("上拉加载更多"), this))
{
    setObjectName(QStringLiteral("refreshFooter"));
    m_button->setFlat(true);
    Theme::setRole(m_button, "footer");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &RefreshFooter::beginRefreshing);
    if (list)
        list->viewport()->installEventFilter(this);
}

void RefreshFooter::beginRefreshing()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    m_button->setText(QStringLiteral("正在加载..."));
    emit refreshRequested();
}

void RefreshFooter::endRefreshing()
{
    m_refreshing = false;
    m_button->setText(QStringLiteral("上拉加载更多"));
}

bool RefreshFooter::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is looked at first: while the list is being destroyed its viewport still
    // sends events through here, and the list is no longer a scroll area to ask.
    if (event->type() == QEvent::Wheel && m_list && watched == m_list->viewport()) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        QScrollBar *bar = m_list->verticalScrollBar();
        if (wheel->angleDelta().y() < 0 && bar->value() >= bar->maximum())
            beginRefreshing();
    }
    return QWidget::eventFilter(watched, event);
}
