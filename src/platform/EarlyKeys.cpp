#include "EarlyKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QWidget>

namespace {
// Marks a screen that has come once: only its first coming is guarded.
const char *const CameProperty = "velmoraScreenCame";

// Two presses of a key closer than this are one double press.
quint64 doublePressInterval()
{
    return quint64(qMax(0, QGuiApplication::styleHints()->keyboardInputInterval()));
}

bool inside(const QWidget *screen, const QWidget *receiver)
{
    return screen && receiver && (screen == receiver || screen->isAncestorOf(receiver));
}
} // namespace

EarlyKeys *EarlyKeys::instance()
{
    static QPointer<EarlyKeys> watcher;
    if (!watcher && qApp) {
        watcher = new EarlyKeys(qApp);
        qApp->installEventFilter(watcher);
    }
    return watcher;
}

void EarlyKeys::install()
{
    // Installed again, it is the first of the application's filters to see a key, before one
    // that acts on it (ButtonKeys pressing the focused button with Enter).
    if (EarlyKeys *keys = instance())
        qApp->installEventFilter(keys);
}

void EarlyKeys::screenCame(QWidget *screen)
{
    EarlyKeys *keys = instance();
    if (!keys || !screen || screen->property(CameProperty).toBool())
        return;
    screen->setProperty(CameProperty, true);
    if (keys->m_down.isEmpty())
        return;
    Guard guard;
    guard.screen = screen;
    // The key pressed last is the one whose press brought the screen.
    for (auto down = keys->m_down.cbegin(); down != keys->m_down.cend(); ++down) {
        guard.held.insert(down.key());
        if (down.value() >= guard.pressedAt) {
            guard.doubled = down.key();
            guard.pressedAt = down.value();
        }
    }
    // A press without the window system's time starts no double press.
    if (guard.pressedAt == 0)
        guard.doubled = 0;
    keys->m_guards.append(guard);
}

bool EarlyKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationDeactivate) {
        // Keys released while another application has the keyboard are never seen here.
        m_down.clear();
        m_guards.clear();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    // A key event reaches the window first, then its focus widget, then the widgets around it
    // while none takes it: it is judged at the first widget.
    if (!watched->isWidgetType())
        return false;
    return keepsOut(static_cast<QWidget *>(watched), *static_cast<QKeyEvent *>(event));
}

bool EarlyKeys::keepsOut(QWidget *receiver, const QKeyEvent &key)
{
    const int code = key.key();
    if (code == 0 || code == Qt::Key_unknown)
        return false;
    // The window system's time of the event; 0 for a key a program made.
    const quint64 now = key.timestamp();
    const bool press = key.type() == QEvent::KeyPress;
    // A press of a key that is not down yet; its later sightings, on the widgets around the
    // first, are not.
    const bool freshPress = press && !key.isAutoRepeat() && !m_down.contains(code);
    const bool release = !press && !key.isAutoRepeat();
    if (freshPress)
        m_down.insert(code, now);
    if (release)
        m_down.remove(code);

    const quint64 interval = doublePressInterval();
    bool out = false;
    for (Guard &guard : m_guards) {
        if (guard.held.contains(code) && !freshPress) {
            out = out || inside(guard.screen, receiver);
            if (release)
                guard.held.remove(code);
            continue;
        }
        if (!freshPress || guard.doubled == 0)
            continue;
        // Any other key between the two presses, or a pause, and it is no double press; nor is a
        // press without the window system's time.
        const bool doublePress = code == guard.doubled && now != 0 && now >= guard.pressedAt
                                 && now - guard.pressedAt < interval && inside(guard.screen, receiver);
        if (!doublePress) {
            guard.doubled = 0;
            continue;
        }
        out = true;
        guard.held.insert(code);
        guard.pressedAt = now;
    }
    forgetSpentGuards(now);
    return out;
}

void EarlyKeys::forgetSpentGuards(quint64 now)
{
    const quint64 interval = doublePressInterval();
    for (Guard &guard : m_guards)
        if (guard.doubled != 0 && now != 0 && (now < guard.pressedAt || now - guard.pressedAt >= interval))
            guard.doubled = 0;
    m_guards.removeIf([](const Guard &guard) { return !guard.screen || (guard.held.isEmpty() && guard.doubled == 0); });
}
