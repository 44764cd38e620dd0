#include "RepeatingTimer.h"

RepeatingTimer::RepeatingTimer(int intervalMs, std::function<void()> tick, QObject *parent)
    : QObject(parent), m_tick(std::move(tick))
{
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RepeatingTimer::fire);
}

void RepeatingTimer::start()
{
    m_timer.start();
}

void RepeatingTimer::pause()
{
    m_timer.stop();
}

void RepeatingTimer::resumeNow()
{
    m_timer.start();
    // A fire date in the past fires on the next turn of the run loop, not inside the caller.
    QTimer::singleShot(0, this, [this] {
        if (m_timer.isActive())
            fire();
    });
}

void RepeatingTimer::stop()
{
    m_timer.stop();
}

void RepeatingTimer::fire()
{
    if (m_tick)
        m_tick();
}
