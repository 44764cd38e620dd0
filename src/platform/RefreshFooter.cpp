#include "RefreshFooter.h"

#include "TableView.h"
#include "Theme.h"

#include <QPushButton>
#include <QVBoxLayout>

RefreshFooter::RefreshFooter(TableView *list, QWidget *parent)
    : QWidget(parent), m_button(new QPushButton(QStringLiteral("上拉加载更多"), this))
{
    setObjectName(QStringLiteral("refreshFooter"));
    m_button->setFlat(true);
    // The keyboard loads more from the list itself (Down or End at its end): the bar is no Tab
    // stop of its own. Assistive technology still finds and presses it by its name.
    m_button->setFocusPolicy(Qt::NoFocus);
    Theme::setRole(m_button, "footer");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    connect(m_button, &QPushButton::clicked, this, &RefreshFooter::beginRefreshing);
    if (list)
        connect(list, &TableView::pulledPastEnd, this, &RefreshFooter::beginRefreshing);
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
