#pragma once

#include "ViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>

class NavigationBar;
class QStackedWidget;

// A stack of screens under one navigation bar. Pushing shows a screen on top (loading it
// first); popping removes and deletes the top screen. The screens below keep their state,
// the control that had the keyboard in each among it: a screen revealed by a pop gets the focus
// back on that control (else on its first control), never on the bar's back button.
// The top screen lies below the bar, or under it when it extends under the bar.
class NavigationController : public ViewController
{
    Q_OBJECT
public:
    explicit NavigationController(ViewController *root, QWidget *parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController *screen, bool animated = true);
    ViewController *popViewController(bool animated = true);
    void popToRootViewController(bool animated = true);
    void popToViewController(ViewController *screen, bool animated = true);

    QList<ViewController *> viewControllers() const { return m_stack; }
    ViewController *topViewController() const { return m_stack.isEmpty() ? nullptr : m_stack.last(); }
    NavigationBar *navigationBar() const { return m_bar; }

    // Goes back as a tap on the bar's back button does, when the bar shows that button.
    bool goBack();

    // True while a pushed screen asks for the tab bar to be hidden.
    bool wantsBottomBarHidden() const;

signals:
    void stackChanged();

protected:
    void forwardAppearance(bool appearing, bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPages();
    void showTop(ViewController *previousTop, bool animated);
    void removeAbove(int keepCount, bool animated);
    void updateBar();
    void giveFocusBack(ViewController *revealed, QWidget *remembered);

    NavigationBar *m_bar;
    QStackedWidget *m_pages;
    QList<ViewController *> m_stack;
    // The control that had the focus when a screen was covered by a push, by screen.
    QHash<const ViewController *, QPointer<QWidget>> m_coveredFocus;
};
