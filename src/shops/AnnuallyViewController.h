#pragma once

#include "ServiceListViewController.h"

class QPushButton;
class ScrollView;

// The annual-inspection screen ("车辆年审"): three tabs over a three-page pager. "审车" holds
// the inspection shops (login only before a shop opens, no area menu), "须知" and "证件" the
// notes on preparing the car and the documents to bring.
class AnnuallyViewController : public ServiceListViewController
{
    Q_OBJECT
public:
    explicit AnnuallyViewController(QWidget *parent = nullptr);

    ScrollView *scrollView() const { return m_scrollView; }
    QPushButton *button1() const { return m_tabs.value(0); }
    QPushButton *button2() const { return m_tabs.value(1); }
    QPushButton *button3() const { return m_tabs.value(2); }
    // The tab whose page shows, 0 to 2.
    int selectedTab() const;

protected:
    void initUI() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void tabClicked(int tab);
    // Selects the tab of the page the pager came to rest on.
    void selectTabFromOffset();
    void selectOnly(int tab);
    void layoutPages();

    QList<QPushButton *> m_tabs;
    ScrollView *m_scrollView = nullptr;
    QList<QWidget *> m_pages;
};
