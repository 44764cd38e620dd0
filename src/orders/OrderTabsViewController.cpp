/*
 * Runs the two-page order list. A subclass makes both OrderListPage objects and must hand them
 * over with setPages before the view loads, because initUI reads both pages. viewDidLoad builds
 * the tab bar and a paging scroll view, moves both tables into the scroll view and reloads both
 * pages. The layout is redone on every resize, keeping the pager on the checked tab's page. Tab
 * taps arrive as the StausDelegate callbacks and scroll the pager, and a pager that stops selects
 * the matching tab.
 */
#include "OrderTabsViewController.h"

#include "OrderListPage.h"

#include "platform/ScrollView.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QPushButton>

OrderTabsViewController::OrderTabsViewController(const QString &className, const QString &title, QWidget *parent)
    : ViewController(parent)
{
    setObjectName(className);
    setTitle(title);
}

void OrderTabsViewController::setPages(OrderListPage *inProgress, OrderListPage *done)
{
    m_page1 = inProgress;
    m_page2 = done;
    m_page1->tableView()->setObjectName(QStringLiteral("tableView1"));
    m_page2->tableView()->setObjectName(QStringLiteral("tableView2"));
}

TableView *OrderTabsViewController::tableView1() const
{
    return m_page1->tableView();
}

TableView *OrderTabsViewController::tableView2() const
{
    return m_page2->tableView();
}

void OrderTabsViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    initUI();
    loadDataOne();
    loadDataTwo();
}

void OrderTabsViewController::initUI()
{
    m_staus = new StausView(this);
    m_staus->delegate = this;

    m_scrollView = new ScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setPagingEnabled(true);
    connect(m_scrollView, &ScrollView::didEndDecelerating, this,
            [this] { scrollViewDidEndDecelerating(m_scrollView->contentOffset().x()); });

    // The tables are moved into the scroll view's content and laid side by side by layoutPages.
    for (OrderListPage *page : {m_page1, m_page2}) {
        page->tableView()->setParent(m_scrollView->contentView());
        page->tableView()->show();
    }
    layoutPages();
}

void OrderTabsViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // Resizes can come before viewDidLoad has built the views; m_scrollView is still null then.
    if (m_scrollView)
        layoutPages();
}

void OrderTabsViewController::layoutPages()
{
    const int w = width();
    // qMax keeps the height at zero when the view is shorter than PagerTop (50).
    const int h = qMax(0, height() - PagerTop);
    m_staus->setGeometry(0, 0, w, StausView::Height);
    m_scrollView->setGeometry(0, PagerTop, w, h);
    // The content is two widths wide: at width 375 it is 750, with the second table starting at x
    // 375.
    m_scrollView->setContentSize(QSize(2 * w, h));
    tableView1()->setGeometry(0, 0, w, h);
    tableView2()->setGeometry(w, 0, w, h);
    const bool done = m_staus->rightButton()->isChecked();
    // Snaps the offset to the checked tab, so a resize never leaves the pager between pages.
    m_scrollView->setContentOffset(QPoint(done ? w : 0, 0));
}

void OrderTabsViewController::loadDataOne()
{
    m_page1->reload();
}

void OrderTabsViewController::loadDataTwo()
{
    m_page2->reload();
}

void OrderTabsViewController::reloadBothPages()
{
    loadDataOne();
    loadDataTwo();
}

ScreenBlock OrderTabsViewController::reloadBlock()
{
    // The QPointer lets the block do nothing if this list is destroyed before a detail runs it.
    QPointer<OrderTabsViewController> self(this);
    return [self] {
        if (self)
            self->reloadBothPages();
    };
}

void OrderTabsViewController::leftClick()
{
    showPage(0);
}

void OrderTabsViewController::rightClick()
{
    showPage(1);
}

void OrderTabsViewController::showPage(int index)
{
    // Page 0 or 1 times the width gives offset 0 or w, scrolled over TabAnimationMs (300 ms).
    m_scrollView->setContentOffset(QPoint(index * width(), 0), true, TabAnimationMs);
}

void OrderTabsViewController::scrollViewDidEndDecelerating(int x)
{
    // When no page is returned for x, the tab is left unchanged.
    if (const std::optional<int> index = ScrollView::restingPageOfTwo(x, width()))
        m_staus->setIndex(*index);
}
