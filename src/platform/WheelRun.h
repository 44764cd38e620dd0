#pragma once

#include <QtGlobal>

class QWheelEvent;

// Groups wheel events into gestures. A touchpad tells where its gestures begin and end (the
// event's scroll phase, momentum included); a mouse wheel does not, so its notches form one
// run while each follows the last within GapMs. Times are the window system's event
// timestamps, or the time of arrival for an event that carries none.
class WheelRun
{
public:
    static constexpr quint64 GapMs = 400;

    // Whether this event begins a new gesture (it then belongs to it).
    bool begins(const QWheelEvent &event);

private:
    bool m_any = false;
    bool m_ended = false;
    quint64 m_last = 0;
};
