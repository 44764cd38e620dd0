#include "CoveringWindow.h"

#include "FocusReturn.h"
#include "Window.h"

#include <QEvent>
#include <QWidget>

void CoveringWindow::cover(QWidget *window, QWidget *over)
{
    QWidget *appWindow = over ? over->window() : Window::keyWindow();
    if (!window || !appWindow || appWindow == window)
        return;
    // A window of the application's own (a transient window on the desktop): the window
    // manager keeps it above the application's window and hands the front back to it.
    if (window->parentWidget() != appWindow)
        window->setParent(appWindow, window->windowFlags() | Qt::Window);
    window->setWindowModality(Qt::WindowModal);
    if (!window->findChild<CoveringWindow *>(QString(), Qt::FindDirectChildrenOnly))
        new CoveringWindow(window, appWindow);
}

CoveringWindow::CoveringWindow(QWidget *window, QWidget *appWindow)
    : QObject(window), m_window(window), m_appWindow(appWindow)
{
    window->installEventFilter(this);
    if (window->isVisible())
        cameUp();
}

bool CoveringWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && !event->spontaneous()) {
        if (event->type() == QEvent::Show)
            cameUp();
        else if (event->type() == QEvent::Hide)
            wentAway();
    }
    return QObject::eventFilter(watched, event);
}

// The control that has the focus in the application's window is the one that opened this
// window (or, when its screen went meanwhile, the one the revealed screen gave it to).
void CoveringWindow::cameUp()
{
    if (m_appWindow)
        m_returnFocus = m_appWindow->focusWidget();
}

// Qt leaves the desktop's front where it was when a window hides; the application's window
// takes it back, with the focus where it was. (Not while the application's window itself is
// going: it takes its covering windows with it.)
void CoveringWindow::wentAway()
{
    if (!m_appWindow || !m_appWindow->isVisible())
        return;
    if (FocusReturn::canTake(m_returnFocus) && m_returnFocus->window() == m_appWindow)
        m_returnFocus->setFocus(Qt::ActiveWindowFocusReason);
    m_appWindow->activateWindow();
}
