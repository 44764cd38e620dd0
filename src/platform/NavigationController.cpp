#include "NavigationController.h"

#include "EarlyKeys.h"
#include "FocusReturn.h"
#include "NavigationBar.h"
#include "NavigationItem.h"

#include <QPushButton>
#include <QStackedWidget>

NavigationController::NavigationController(ViewController *root, QWidget *parent)
    : ViewController(parent), m_bar(new NavigationBar(this)), m_pages(new QStackedWidget(this))
{
    connect(m_bar, &NavigationBar::backTapped, this, [this] { popViewController(true); });
    if (root) {
        m_stack.append(root);
        m_pages->addWidget(root);
        updateBar();
    }
    layoutPages();
}

NavigationController::~NavigationController()
{
    // The bar goes first: the screens and their items outlive it. (Children go in the order of
    // the children's list, where raising the bar above the screens put it last.)
    delete m_bar;
}

void NavigationController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutPages();
}

void NavigationController::layoutPages()
{
    ViewController *top = topViewController();
    const int barHeight = NavigationBar::Height;
    const int pagesTop = top && top->extendsUnderNavigationBar() ? 0 : barHeight;
    m_bar->setGeometry(0, 0, width(), barHeight);
    m_pages->setGeometry(0, pagesTop, width(), qMax(0, height() - pagesTop));
    // The bar lies over a screen that extends under it.
    m_bar->raise();
}

bool NavigationController::wantsBottomBarHidden() const
{
    for (int i = 1; i < m_stack.size(); ++i)
        if (m_stack.at(i)->hidesBottomBarWhenPushed())
            return true;
    return false;
}

bool NavigationController::goBack()
{
    QPushButton *back = m_bar->backButton();
    if (m_stack.size() < 2 || !back->isVisibleTo(m_bar) || !back->isEnabled())
        return false;
    back->click();
    return true;
}

void NavigationController::pushViewController(ViewController *screen, bool animated)
{
    if (!screen || m_stack.contains(screen))
        return;
    ViewController *previous = topViewController();
    // The covered screen's control with the focus (or its bar item), for when it is revealed.
    if (QWidget *focused = FocusReturn::focusIn(this); previous && focused && focused != m_bar->backButton())
        m_coveredFocus.insert(previous, focused);
    m_stack.append(screen);
    m_pages->addWidget(screen);
    showTop(previous, animated);
}

ViewController *NavigationController::popViewController(bool animated)
{
    if (m_stack.size() <= 1)
        return nullptr;
    ViewController *top = m_stack.last();
    removeAbove(int(m_stack.size()) - 1, animated);
    return top;
}

void NavigationController::popToRootViewController(bool animated)
{
    removeAbove(1, animated);
}

void NavigationController::popToViewController(ViewController *screen, bool animated)
{
    const int index = int(m_stack.indexOf(screen));
    if (index >= 0)
        removeAbove(index + 1, animated);
}

void NavigationController::removeAbove(int keepCount, bool animated)
{
    if (keepCount < 1 || keepCount >= m_stack.size())
        return;
    ViewController *previous = topViewController();
    // The keyboard comes back to the revealed screen when it was on the stack (or nowhere),
    // not when something else holds it, an alert over the window say.
    const bool hadFocus = !window()->focusWidget() || FocusReturn::focusIn(this);
    QList<ViewController *> removed = m_stack.mid(keepCount);
    m_stack = m_stack.mid(0, keepCount);
    if (isAppeared())
        previous->endAppearance(animated);
    for (ViewController *screen : removed) {
        m_coveredFocus.remove(screen);
        m_pages->removeWidget(screen);
        screen->hide();
        screen->deleteLater();
    }
    showTop(nullptr, animated);
    const QPointer<QWidget> remembered = m_coveredFocus.take(topViewController());
    if (hadFocus && topViewController())
        giveFocusBack(topViewController(), remembered);
}

// What had the focus when the screen was covered gets it back; without it, a focus left
// outside the screen (on the bar's back button, most often) goes to the screen's first control.
void NavigationController::giveFocusBack(ViewController *revealed, QWidget *remembered)
{
    if (!isVisible())
        return;
    if (remembered && !isAncestorOf(remembered))
        remembered = nullptr;
    if (!remembered && (!window()->focusWidget() || FocusReturn::focusIn(revealed)))
        return;
    FocusReturn::giveBack(remembered, revealed);
}

void NavigationController::showTop(ViewController *previousTop, bool animated)
{
    ViewController *top = topViewController();
    if (previousTop && previousTop != top && isAppeared())
        previousTop->endAppearance(animated);
    top->loadViewIfNeeded();
    // A screen may push another while it loads; that push has shown the new top already.
    if (top != topViewController())
        return;
    m_pages->setCurrentWidget(top);
    layoutPages();
    updateBar();
    if (isAppeared()) {
        top->beginAppearance(animated);
        // The bar now holds the items of the screen come on top.
        EarlyKeys::cameInFront(m_bar);
    }
    emit stackChanged();
}

void NavigationController::updateBar()
{
    ViewController *top = topViewController();
    if (!top)
        return;
    QString backTitle;
    if (m_stack.size() > 1) {
        ViewController *below = m_stack.at(m_stack.size() - 2);
        backTitle = below->navigationItem()->backTitle();
        if (backTitle.isEmpty())
            backTitle = below->title().isEmpty() ? QStringLiteral("返回") : below->title();
    }
    m_bar->showItem(top->navigationItem(), backTitle, m_stack.size() > 1);
}

void NavigationController::forwardAppearance(bool appearing, bool animated)
{
    if (ViewController *top = topViewController()) {
        if (appearing)
            top->beginAppearance(animated);
        else
            top->endAppearance(animated);
    }
}
