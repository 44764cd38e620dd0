#include "EarlyKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QWidget>

namespace {
// A key told by the window system's scan code, not by its key code.
constexpr quint64 ScanCodeKey = quint64(1) << 32;

// The modifiers that change which key code a physical key gives.
constexpr Qt::KeyboardModifiers KeyModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier;

// Two presses of a key closer than this are one double press.
quint64 doublePressInterval()
{
    return quint64(qMax(0, QGuiApplication::styleHints()->keyboardInputInterval()));
}

bool inside(const QWidget *front, const QWidget *receiver)
{
    return front && receiver && (front == receiver || front->isAncestorOf(receiver));
}

bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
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

void EarlyKeys::cameInFront(QWidget *front)
{
    EarlyKeys *keys = instance();
    if (!keys || !front)
        return;
    Guard guard;
    guard.front = front;
    for (auto down = keys->m_down.cbegin(); down != keys->m_down.cend(); ++down)
        guard.held.insert(down.key());
    // A press without the window system's time starts no double press.
    if (keys->m_lastPressedAt != 0) {
        guard.doubled = keys->m_lastPressed;
        guard.pressedAt = keys->m_lastPressedAt;
    }
    // What comes again is guarded for the keys of this coming.
    keys->m_guards.removeIf([front](const Guard &old) { return old.front == front; });
    if (!guard.held.isEmpty() || guard.doubled != 0)
        keys->m_guards.append(guard);
}

bool EarlyKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ApplicationDeactivate:
        // Keys released while another application has the keyboard are never seen here.
        m_down.clear();
        m_guards.clear();
        m_lastPressed = 0;
        m_lastPressedAt = 0;
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        // What a click brings came by no key, and a key pressed after a click is no double press.
        m_lastPressed = 0;
        m_lastPressedAt = 0;
        for (Guard &guard : m_guards)
            guard.doubled = 0;
        forgetSpentGuards(0);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key event reaches the window first, then its focus widget, then the widgets around
        // it while none takes it: it is judged at the first widget.
        if (!watched->isWidgetType())
            return false;
        return keepsOut(static_cast<QWidget *>(watched), *static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

EarlyKeys::KeyId EarlyKeys::idOf(const QKeyEvent &key)
{
    if (key.nativeScanCode() != 0)
        return ScanCodeKey | key.nativeScanCode();
    // Shift+Tab is the Tab key.
    return KeyId(key.key() == Qt::Key_Backtab ? Qt::Key_Tab : key.key());
}

EarlyKeys::KeyId EarlyKeys::downKeyOf(const QKeyEvent &key) const
{
    const KeyId id = idOf(key);
    if (key.nativeScanCode() != 0 || m_down.contains(id) || isModifierKey(key.key()))
        return id;
    // Without the window system's scan code, a key pressed under other modifiers may come back
    // as another key ("!" pressed with Shift, released as "1" once Shift is up): the key pressed
    // last under other modifiers than these is the one.
    KeyId found = id;
    quint64 latest = 0;
    for (auto down = m_down.cbegin(); down != m_down.cend(); ++down) {
        if ((down.key() & ScanCodeKey) || (down->modifiers & KeyModifiers) == (key.modifiers() & KeyModifiers))
            continue;
        if (down->order > latest) {
            latest = down->order;
            found = down.key();
        }
    }
    return found;
}

bool EarlyKeys::keepsOut(QWidget *receiver, const QKeyEvent &key)
{
    if (key.key() == 0 || key.key() == Qt::Key_unknown)
        return false;
    // The window system's time of the event; 0 for a key a program made.
    const quint64 now = key.timestamp();
    const bool press = key.type() == QEvent::KeyPress;
    const bool repeat = key.isAutoRepeat();
    // A press of a key that is not down yet; its later sightings, on the widgets around the
    // first, are not.
    const KeyId pressedId = idOf(key);
    const bool freshPress = press && !repeat && !m_down.contains(pressedId);
    const KeyId id = freshPress ? pressedId : downKeyOf(key);
    const bool release = !press && !repeat;
    if (freshPress)
        m_down.insert(id, {now, key.modifiers(), ++m_presses});
    if (release)
        m_down.remove(id);

    const quint64 interval = doublePressInterval();
    bool out = false;
    for (Guard &guard : m_guards) {
        if (guard.held.contains(id) && !freshPress) {
            out = out || inside(guard.front, receiver);
            if (release)
                guard.held.remove(id);
            continue;
        }
        if (!freshPress || guard.doubled == 0)
            continue;
        // Any other key between the two presses, or a pause, and it is no double press; nor is a
        // press without the window system's time.
        const bool doublePress = id == guard.doubled && now != 0 && now >= guard.pressedAt
                                 && now - guard.pressedAt < interval && inside(guard.front, receiver);
        if (!doublePress) {
            guard.doubled = 0;
            continue;
        }
        out = true;
        guard.held.insert(id);
        guard.pressedAt = now;
    }
    if (freshPress) {
        m_lastPressed = id;
        m_lastPressedAt = now;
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
    m_guards.removeIf([](const Guard &guard) { return !guard.front || (guard.held.isEmpty() && guard.doubled == 0); });
}
