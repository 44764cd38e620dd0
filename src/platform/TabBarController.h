#pragma once

#include "ViewController.h"

#include <QColor>
#include <QList>

class QStackedWidget;
class QToolButton;
class QWidget;

// Tabs along the bottom, one screen (usually a navigation stack) per tab. Switching tabs
// tells the screens they go and come. The selected tab's button is checked (SwitchButton), so
// that assistive technology says which tab is current. The bar hides while the selected stack shows a screen
// pushed with hidesBottomBarWhenPushed.
class TabBarController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int BarHeight = 49;

    explicit TabBarController(QWidget *parent = nullptr);

    void setViewControllers(const QList<ViewController *> &screens);
    QList<ViewController *> viewControllers() const { return m_screens; }

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;

    void setTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }
    void setBarBackgroundColor(const QColor &color);

    QWidget *tabBar() const { return m_bar; }
    QToolButton *tabButton(int index) const;
    bool isTabBarHidden() const;

signals:
    void selectionChanged(int index);

protected:
    void forwardAppearance(bool appearing, bool animated) override;

private:
    void refreshButtons();
    void refreshBarVisibility();

    QList<ViewController *> m_screens;
    QList<QToolButton *> m_buttons;
    QStackedWidget *m_pages;
    QWidget *m_bar;
    int m_selected = -1;
    QColor m_tint;
};
