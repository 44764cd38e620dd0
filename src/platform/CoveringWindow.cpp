#include "CoveringWindow.h"

#include "DialogAccessible.h"
#include "EarlyKeys.h"
#include "FocusReturn.h"
#include "Window.h"

#include <QEvent>
#include <QFocusEvent>
#include <QScreen>
#include <QWidget>

namespace {
// The screen a person looks at in the application's window, whose first control takes the
// focus when the control that had it has gone.
QWidget *screenInFront(QWidget *appWindow)
{
    auto *window = qobject_cast<Window *>(appWindow);
    ViewController *front = window ? window->frontScreen() : nullptr;
    return front ? static_cast<QWidget *>(front) : appWindow;
}

// Follows the control the focus went back to once the covering window went, for as long as
// that control keeps it. The screen in front often reloads on the return (a list of orders,
// whose row held the pay button that opened the cashier); when the control goes with it,
// hidden or deleted, the focus goes to the first control of the screen in front, not to the
// control Qt would pick next (the navigation bar's back button, whose Enter leaves the screen).
class ReturnedFocus : public QObject
{
public:
    static void follow(QWidget *control, QWidget *appWindow)
    {
        // Found by its name: the class has no meta-object of its own to be found by.
        if (!control->findChild<QObject *>(ObjectName, Qt::FindDirectChildrenOnly))
            new ReturnedFocus(control, appWindow);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_control)
            return false;
        // (A window minimised hides its controls only for a while: those hides are spontaneous.)
        if (event->type() == QEvent::Hide && !event->spontaneous() && m_appWindow
            && m_appWindow->focusWidget() == m_control) {
            // Qt moves the focus on only after the hide has been told.
            handOn();
        } else if (event->type() == QEvent::FocusOut) {
            // The focus moved on by the person's or a screen's doing: nothing more to follow.
            // (The window going to the back takes it only for a while.)
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                deleteLater();
        }
        return false;
    }

private:
    static inline const QString ObjectName = QStringLiteral("velmoraReturnedFocus");

    ReturnedFocus(QWidget *control, QWidget *appWindow) : QObject(control), m_control(control), m_appWindow(appWindow)
    {
        setObjectName(ObjectName);
        control->installEventFilter(this);
        // Deleted while it had the focus, it leaves none in the window.
        connect(control, &QObject::destroyed, this, [this] {
            if (m_appWindow && !m_appWindow->focusWidget())
                handOn();
        });
    }

    void handOn()
    {
        if (m_appWindow && m_appWindow->isVisible())
            FocusReturn::giveBack(nullptr, screenInFront(m_appWindow));
        deleteLater();
    }

    QWidget *m_control;
    QPointer<QWidget> m_appWindow;
};
} // namespace

void CoveringWindow::cover(QWidget *window, QWidget *over)
{
    QWidget *appWindow = over ? over->window() : Window::keyWindow();
    if (!window || !appWindow || appWindow == window)
        return;
    // A dialog of the application's window: only of a dialog does Qt tell the window manager
    // which window it stands over (WM_TRANSIENT_FOR), and the window manager then keeps it
    // above the application's window and hands the front back to it.
    const Qt::WindowFlags flags = (window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
    if (window->parentWidget() != appWindow || window->windowFlags() != flags)
        window->setParent(appWindow, flags);
    window->setWindowModality(Qt::WindowModal);
    DialogAccessible::mark(window);
    if (!window->findChild<CoveringWindow *>(QString(), Qt::FindDirectChildrenOnly))
        new CoveringWindow(window, appWindow);
}

CoveringWindow::CoveringWindow(QWidget *window, QWidget *appWindow)
    : QObject(window), m_window(window), m_appWindow(appWindow)
{
    window->installEventFilter(this);
    appWindow->installEventFilter(this);
    if (window->isVisible())
        cameUp();
}

bool CoveringWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the application's window makes the window manager activate it, though it
    // takes no input while this window is up: the keyboard would go nowhere and the payment
    // would look frozen. The activation is handed back to this window, as a desktop does for
    // a modal dialog. (Later, once the activation has been told everywhere.)
    if (watched == m_appWindow && event->type() == QEvent::WindowActivate && m_window->isVisible()) {
        QMetaObject::invokeMethod(this, &CoveringWindow::takeTheFront, Qt::QueuedConnection);
        return false;
    }
    if (watched == m_window && !event->spontaneous()) {
        if (event->type() == QEvent::Show) {
            placeOverApp();
            cameUp();
        } else if (event->type() == QEvent::Hide) {
            wentAway();
        }
    }
    return QObject::eventFilter(watched, event);
}

// Centred over the application's window, and kept on its screen. A window manager places a
// dialog so, and is told this place as the one asked for; without one, a window shown at no
// place of its own would open at the screen's corner, away from the application. (The show
// is told before the window is put on screen.)
void CoveringWindow::placeOverApp()
{
    if (!m_appWindow)
        return;
    QRect frame = m_window->frameGeometry();
    frame.moveCenter(m_appWindow->frameGeometry().center());
    if (const QScreen *screen = m_appWindow->screen()) {
        const QRect room = screen->availableGeometry();
        frame.moveLeft(qMax(room.left(), qMin(frame.left(), room.right() + 1 - frame.width())));
        frame.moveTop(qMax(room.top(), qMin(frame.top(), room.bottom() + 1 - frame.height())));
    }
    m_window->move(frame.topLeft());
}

// It takes no key pressed before it came. The control that has the focus in the application's
// window is the one that opened this window (or, when its screen went meanwhile, the one the
// revealed screen gave it to).
void CoveringWindow::cameUp()
{
    EarlyKeys::cameInFront(m_window);
    if (m_appWindow)
        m_returnFocus = m_appWindow->focusWidget();
}

void CoveringWindow::takeTheFront()
{
    if (!m_window->isVisible())
        return;
    m_window->raise();
    m_window->activateWindow();
}

// Qt leaves the desktop's front where it was when a window hides; the application's window
// takes it back, with the focus where it was, or, with that control gone, on the first control
// of the screen in front. (Not while the application's window itself is going: it takes its
// covering windows with it.)
void CoveringWindow::wentAway()
{
    if (!m_appWindow || !m_appWindow->isVisible())
        return;
    QWidget *opener = m_returnFocus && m_returnFocus->window() == m_appWindow ? m_returnFocus.data() : nullptr;
    FocusReturn::giveBack(opener, screenInFront(m_appWindow));
    if (QWidget *focused = m_appWindow->focusWidget())
        ReturnedFocus::follow(focused, m_appWindow);
    m_appWindow->activateWindow();
}
