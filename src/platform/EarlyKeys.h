#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWidget;

// A screen takes no key pressed before it came. When a new screen comes in front while keys
// are down (the Enter that pressed "立即支付" and pushed the payment screen, say), the repeats
// and the release of those keys do not reach the screen, and neither does a second press of
// the key that brought it when that press follows at once: no other key between them, within
// the platform's keyboard input interval (QStyleHints::keyboardInputInterval), which is a
// double press meant for the screen before. A key pressed afterwards reaches it as usual,
// held ones repeating; so does any key on a screen that came while no key was down.
//
// Times are the window system's event timestamps: a key a program made, which carries none,
// is never part of a double press.
class EarlyKeys : public QObject
{
    Q_OBJECT
public:
    // Starts watching the application's keys, ahead of every other filter installed so far
    // (each window calls it after its own filters).
    static void install();
    // A screen is in front for the first time now; later calls for it change nothing.
    static void screenCame(QWidget *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Guard
    {
        QPointer<QWidget> screen;
        // Keys down when it came, until they are released: their repeats and release stay out.
        QSet<int> held;
        // The key whose press brought it, while a second press of it would still be a double
        // press: when that press was made.
        int doubled = 0;
        quint64 pressedAt = 0;
    };

    using QObject::QObject;
    static EarlyKeys *instance();
    // Whether the event goes to a screen that must not take it; keeps the guards up to date.
    bool keepsOut(QWidget *receiver, const QKeyEvent &key);
    void forgetSpentGuards(quint64 now);

    // The keys down now, with the time each was pressed.
    QHash<int, quint64> m_down;
    QList<Guard> m_guards;
};
