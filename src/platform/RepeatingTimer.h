#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// A repeating timer that pauses the way the screens expect: pause() moves its next firing to
// the distant future, resumeNow() to the distant past, so it fires at once and then every
// interval. fire() runs one tick by hand, which is how tests drive a screen's clock.
class RepeatingTimer : public QObject
{
    Q_OBJECT
public:
    RepeatingTimer(int intervalMs, std::function<void()> tick, QObject *parent = nullptr);

    void start();          // first firing one interval from now
    void pause();
    void resumeNow();
    void stop();
    void fire();

    bool isPaused() const { return !m_timer.isActive(); }
    int interval() const { return m_timer.interval(); }

private:
    QTimer m_timer;
    std::function<void()> m_tick;
};
