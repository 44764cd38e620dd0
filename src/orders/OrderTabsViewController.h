#pragma once

#include "StausView.h"

#include "platform/ViewController.h"
#include "shell/Screens.h"

class OrderListPage;
class ScrollView;
class TableView;

// The frame of the two-page order lists (maintenance, washing, insurance): the tab bar
// "进行中" / "已完成" over a pager of two pages, the orders in progress on the left and the done
// ones on the right. Both pages are asked for when the screen loads. The tabs and the pager
// follow each other: a tap on a tab moves the pager, and a pager that comes to rest selects
// the tab of its page.
class OrderTabsViewController : public ViewController, public StausDelegate
{
    Q_OBJECT
public:
    static constexpr int PagerTop = 50;
    static constexpr int TabAnimationMs = 300;

    StausView *staus() const { return m_staus; }
    ScrollView *scrollView() const { return m_scrollView; }
    OrderListPage *page1() const { return m_page1; }
    OrderListPage *page2() const { return m_page2; }
    TableView *tableView1() const;
    TableView *tableView2() const;

    void loadDataOne();
    void loadDataTwo();
    // Empties both pages and asks for both again from page 1: the reload action the order
    // details run when an order changed.
    void reloadBothPages();
    // reloadBothPages() as an input for an order detail; it does nothing once this list is gone.
    ScreenBlock reloadBlock();

    void leftClick() override;
    void rightClick() override;
    // The tab rule applied to a pager that came to rest at offset x.
    void scrollViewDidEndDecelerating(int x);

protected:
    OrderTabsViewController(const QString &className, const QString &title, QWidget *parent);
    // The two pages, made by the list's constructor.
    void setPages(OrderListPage *inProgress, OrderListPage *done);

    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initUI();
    void layoutPages();
    void showPage(int index);

    StausView *m_staus = nullptr;
    ScrollView *m_scrollView = nullptr;
    OrderListPage *m_page1 = nullptr;
    OrderListPage *m_page2 = nullptr;
};
