#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWidget;

// What comes in front takes no key pressed before it came: a screen (pushed, revealed by a pop,
// shown by a tab), an alert, a sheet, a covering window, or a control put to another use. The
// repeats and the release of the keys down when it came (the Enter that pressed "立即支付" and
// pushed the payment screen, say) do not reach it, and neither does a second press, at once, of
// the key pressed last before it came: no other key or click between them, within the platform's
// keyboard input interval (QStyleHints::keyboardInputInterval), which is a double press meant for
// what was there before. A key pressed afterwards reaches it as usual, held ones repeating; so
// does any key on what came by a click. The second click of a double click does not reach what
// came after its first click either.
//
// A key is one physical key from its press to its release, whatever the modifiers did between:
// Shift pressed, Tab pressed (Shift+Tab), Shift released, Tab released is one key, whose release
// comes as Tab. The window system's scan code tells the key; a key a program made carries none,
// and then Shift+Tab and Tab, or a key pressed and released under other modifiers ("!" pressed,
// "1" released), are taken for one key.
//
// Times are the window system's event timestamps: a key a program made, which carries none,
// is never part of a double press. Tab, which only moves the focus, and the modifiers answer
// nothing and are never a double press either.
class EarlyKeys : public QObject
{
    Q_OBJECT
public:
    // Starts watching the application's keys, ahead of every other filter installed so far
    // (each window calls it after its own filters).
    static void install();
    // front comes in front now, again or for the first time.
    static void cameInFront(QWidget *front);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A physical key: the window system's scan code, or the key's code without one.
    using KeyId = quint64;

    struct Down
    {
        quint64 pressedAt = 0;
        Qt::KeyboardModifiers modifiers;
        // The order of the presses, for keys without the window system's time.
        quint64 order = 0;
    };

    struct Guard
    {
        QPointer<QWidget> front;
        // Keys down when it came, until they are released: their repeats and release stay out.
        QSet<KeyId> held;
        // The key pressed last when it came, while a second press of it would still be a double
        // press: when that press was made.
        KeyId doubled = 0;
        quint64 pressedAt = 0;
    };

    // The key event being delivered: it is counted where it is first seen (its window, before
    // a modal window can hold it back, or the widget it was sent to), judged at the first
    // widget that gets it, and let alone on the widgets around that one.
    struct Delivery
    {
        const QKeyEvent *event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 time = 0;
        bool repeat = false;
        KeyId id = 0;
        bool freshPress = false;
        bool judged = false;
    };

    using QObject::QObject;
    static EarlyKeys *instance();
    static KeyId idOf(const QKeyEvent &key);
    // The key down that this release or repeat belongs to.
    KeyId downKeyOf(const QKeyEvent &key) const;
    bool isDelivering(const QKeyEvent &key) const;
    bool cameSinceClick(const QWidget *receiver) const;
    // Keeps the keys down up to date with this event.
    void count(const QKeyEvent &key);
    // Whether the event goes to what must not take it; keeps the guards up to date.
    bool keepsOut(QWidget *receiver);
    void forgetSpentGuards(quint64 now);

    Delivery m_delivery;
    // What came in front since the last click's press, and that press.
    QList<QPointer<QWidget>> m_cameSinceClick;
    const QEvent *m_click = nullptr;
    quint64 m_clickTime = 0;
    QHash<KeyId, Down> m_down;
    quint64 m_presses = 0;
    // The key pressed last, and when, until a click: what came next came by that key.
    KeyId m_lastPressed = 0;
    quint64 m_lastPressedAt = 0;
    QList<Guard> m_guards;
};
