/*
 * Base screen widget that builds its view once and tracks whether it is on screen. beginAppearance
 * loads the view first, so viewDidLoad always comes before the first viewWillAppear. The
 * m_appeared flag turns a repeated begin or end into a no-op, and each hook is followed by
 * forwardAppearance so that containers pass the change on.
 */
#include "ViewController.h"

#include "EarlyKeys.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "TabBarController.h"
#include "Window.h"

#include <QApplication>

ViewController::ViewController(QWidget *parent)
    : QWidget(parent), m_navigationItem(new NavigationItem(this))
{
    setAutoFillBackground(true);
}

ViewController::~ViewController() = default;

void ViewController::mousePressEvent(QMouseEvent *event)
{
    if (m_endsEditingOnTap)
        endEditing();
    // The press still reaches the base handler after editing ends.
    QWidget::mousePressEvent(event);
}

void ViewController::setBackgroundColor(const QColor &color)
{
    QPalette background = palette();
    background.setColor(QPalette::Window, color);
    setPalette(background);
}

QString ViewController::title() const
{
    return m_navigationItem->title();
}

void ViewController::setTitle(const QString &title)
{
    m_navigationItem->setTitle(title);
    setWindowTitle(title);
}

NavigationController *ViewController::navigationController() const
{
    // The walk stops at the nearest NavigationController ancestor, so a screen in a nested stack
    // gets the inner stack.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *navigation = qobject_cast<NavigationController *>(w))
            return navigation;
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<TabBarController *>(w))
            return tabs;
    return nullptr;
}

void ViewController::endEditing()
{
    // Only a field gives the focus up: a button pressed by keyboard keeps it, so that the
    // keyboard is still where the person left it.
    QWidget *focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused) && focused->testAttribute(Qt::WA_InputMethodEnabled))
        focused->clearFocus();
}

void ViewController::loadViewIfNeeded()
{
    if (m_viewLoaded)
        return;
    // The flag is set before viewDidLoad runs, so a call to loadViewIfNeeded from inside it
    // returns at once.
    m_viewLoaded = true;
    viewDidLoad();
}

void ViewController::beginAppearance(bool animated)
{
    loadViewIfNeeded();
    if (m_appeared)
        return;
    m_appeared = true;
    // Keys held since before it came, or pressed twice, stay with what they were meant for.
    EarlyKeys::cameInFront(this);
    viewWillAppear(animated);
    forwardAppearance(true, animated);
}

void ViewController::endAppearance(bool animated)
{
    if (!m_appeared)
        return;
    m_appeared = false;
    viewWillDisappear(animated);
    forwardAppearance(false, animated);
}

void ViewController::presentViewController(ViewController *screen, bool animated)
{
    // Window::of falls back to the key window when no ancestor is a Window; with neither, nothing
    // is presented.
    if (Window *window = Window::of(this))
        window->present(screen, animated);
}

void ViewController::dismissViewController(bool animated)
{
    if (Window *window = Window::of(this))
        window->dismiss(this, animated);
}
