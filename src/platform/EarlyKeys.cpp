#include "EarlyKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>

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
    keys->m_cameSinceClick.removeAll(nullptr);
    if (!keys->m_cameSinceClick.contains(front))
        keys->m_cameSinceClick.append(front);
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
    case QEvent::TouchBegin: {
        // What a click brings came by no key, and a key pressed after a click is no double press.
        m_lastPressed = 0;
        m_lastPressedAt = 0;
        for (Guard &guard : m_guards)
            guard.doubled = 0;
        forgetSpentGuards(0);
        // Clicks as the widgets get them: the press of a double click's second click reaches
        // the window alone, and the widgets the double click.
        if (!watched->isWidgetType())
            return false;
        if (event->type() == QEvent::MouseButtonDblClick)
            return cameSinceClick(static_cast<QWidget *>(watched));
        // A press seen again on the widgets around the first is the same click.
        const auto *pointer = static_cast<QInputEvent *>(event);
        if (pointer != m_click || pointer->timestamp() != m_clickTime) {
            m_click = pointer;
            m_clickTime = pointer->timestamp();
            m_cameSinceClick.clear();
        }
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key event reaches the window first, then its focus widget, then the widgets around
        // it while none takes it. A release the window holds back (a covering window is modal
        // to it) still lets the key go.
        const auto &key = *static_cast<QKeyEvent *>(event);
        if (!isDelivering(key))
            count(key);
        if (!watched->isWidgetType() || m_delivery.judged)
            return false;
        m_delivery.judged = true;
        return keepsOut(static_cast<QWidget *>(watched));
    }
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

// The second click of a double click on what came after its first: a double click meant for what
// was there before.
bool EarlyKeys::cameSinceClick(const QWidget *receiver) const
{
    return std::any_of(m_cameSinceClick.cbegin(), m_cameSinceClick.cend(),
                       [receiver](const QPointer<QWidget> &front) { return inside(front, receiver); });
}

bool EarlyKeys::isDelivering(const QKeyEvent &key) const
{
    return m_delivery.event == &key && m_delivery.type == key.type() && m_delivery.key == key.key()
           && m_delivery.time == key.timestamp() && m_delivery.repeat == key.isAutoRepeat();
}

void EarlyKeys::count(const QKeyEvent &key)
{
    const bool press = key.type() == QEvent::KeyPress;
    const bool repeat = key.isAutoRepeat();
    const KeyId pressedId = idOf(key);
    Delivery delivery;
    delivery.event = &key;
    delivery.type = key.type();
    delivery.key = key.key();
    delivery.time = key.timestamp();
    delivery.repeat = repeat;
    // The window system marks the presses of a key held down as repeats: any other press is the
    // key pressed anew, also where its last release was never seen (sent to a window that had
    // gone meanwhile).
    delivery.freshPress = press && !repeat;
    delivery.id = delivery.freshPress ? pressedId : downKeyOf(key);
    m_delivery = delivery;
    if (delivery.freshPress) {
        m_down.insert(delivery.id, {delivery.time, key.modifiers(), ++m_presses});
        // A key pressed anew is no key held from before, even where its release was not seen.
        for (Guard &guard : m_guards)
            guard.held.remove(delivery.id);
    } else if (!press && !repeat) {
        m_down.remove(delivery.id);
    }
}

bool EarlyKeys::keepsOut(QWidget *receiver)
{
    const Delivery &key = m_delivery;
    if (key.key == 0 || key.key == Qt::Key_unknown)
        return false;
    const bool release = key.type == QEvent::KeyRelease && !key.repeat;
    const quint64 now = key.time;
    const quint64 interval = doublePressInterval();
    bool out = false;
    for (Guard &guard : m_guards) {
        if (guard.held.contains(key.id) && !key.freshPress) {
            out = out || inside(guard.front, receiver);
            if (release)
                guard.held.remove(key.id);
            continue;
        }
        if (!key.freshPress || guard.doubled == 0)
            continue;
        // Any other key between the two presses, or a pause, and it is no double press; nor is a
        // press without the window system's time.
        const bool doublePress = key.id == guard.doubled && now != 0 && now >= guard.pressedAt
                                 && now - guard.pressedAt < interval && inside(guard.front, receiver);
        if (!doublePress) {
            guard.doubled = 0;
            continue;
        }
        out = true;
        guard.held.insert(key.id);
        guard.pressedAt = now;
    }
    // What comes next comes by this key; Tab and the modifiers bring nothing.
    if (key.freshPress) {
        const bool bringsNothing = key.key == Qt::Key_Tab || key.key == Qt::Key_Backtab || isModifierKey(key.key);
        m_lastPressed = bringsNothing ? 0 : key.id;
        m_lastPressedAt = bringsNothing ? 0 : now;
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
