#include "WheelRun.h"

#include <QElapsedTimer>
#include <QWheelEvent>

namespace {
quint64 arrivalTime()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    // Never 0, so that the first event of a process is a time like any other.
    return quint64(clock.elapsed()) + 1;
}
} // namespace

bool WheelRun::begins(const QWheelEvent &event)
{
    const quint64 now = event.timestamp() ? event.timestamp() : arrivalTime();
    const Qt::ScrollPhase phase = event.phase();
    bool begins = false;
    switch (phase) {
    case Qt::ScrollBegin:
        begins = true;
        break;
    case Qt::ScrollMomentum:
        // The glide after the fingers left belongs to the gesture they made.
        begins = !m_any;
        break;
    case Qt::ScrollUpdate:
    case Qt::ScrollEnd:
        begins = !m_any || m_ended;
        break;
    case Qt::NoScrollPhase:
        // A clock that went back counts as a pause.
        begins = !m_any || m_ended || now < m_last || now - m_last > GapMs;
        break;
    }
    m_any = true;
    m_ended = phase == Qt::ScrollEnd;
    m_last = now;
    return begins;
}
