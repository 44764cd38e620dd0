/*
 * A QDateTimeEdit held in UTC so that it shows plain wall-clock times. It reports turns through
 * turned, but not the changes made while configure or setWallClock run. In date mode the range
 * spans whole days; in date-and-time mode the minimum and set values are rounded up to the minute
 * interval, and stepBy moves the minutes in whole intervals.
 */
#include "DateWheels.h"

DateWheels::DateWheels(QWidget *parent) : QDateTimeEdit(parent)
{
    setObjectName(QStringLiteral("dateWheels"));
    setAlignment(Qt::AlignCenter);
    setAccelerated(true);
    // Wall-clock times: no daylight-saving gap or repeated hour of the machine's zone gets in.
    setTimeSpec(Qt::UTC);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &value) {
        if (!m_settingUp)
            emit turned(value);
    });
}

void DateWheels::configure(Mode mode, const QDateTime &minimum, const QDateTime &maximum)
{
    // A change of range can move the value and emit dateTimeChanged; the flag keeps that from
    // being reported as a turn.
    m_settingUp = true;
    m_mode = mode;
    setDisplayFormat(mode == Mode::Date ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm"));
    if (mode == Mode::Date)
        setDateTimeRange(QDateTime(minimum.date(), QTime(0, 0), Qt::UTC),
                         QDateTime(maximum.date(), QTime(23, 59, 59), Qt::UTC));
    else
        setDateTimeRange(roundedUp(minimum), maximum);
    setCurrentSection(QDateTimeEdit::DaySection);
    m_settingUp = false;
}

void DateWheels::setWallClock(const QDateTime &wallClock)
{
    m_settingUp = true;
    const QDateTime time(wallClock.date(), wallClock.time(), Qt::UTC);
    setDateTime(m_mode == Mode::Date ? QDateTime(time.date(), QTime(0, 0), Qt::UTC) : roundedUp(time));
    m_settingUp = false;
}

void DateWheels::setMinuteInterval(int minutes)
{
    m_minuteInterval = qBound(1, minutes, 30);
}

QDateTime DateWheels::roundedUp(const QDateTime &time) const
{
    const QDateTime wall(time.date(), time.time(), Qt::UTC);
    const QDateTime minute = wall.addMSecs(-(wall.time().second() * 1000 + wall.time().msec()));
    const QDateTime whole = minute < wall ? minute.addSecs(60) : minute;
    const int over = whole.time().minute() % m_minuteInterval;
    // E.g. 10:07:30 with interval 15: the minute 10:07 is earlier, so whole is 10:08, over is 8,
    // and 7 minutes more give 10:15.
    return over == 0 ? whole : whole.addSecs(60 * (m_minuteInterval - over));
}

// The minutes turn in whole intervals and land on the interval.
void DateWheels::stepBy(int steps)
{
    if (m_mode != Mode::DateAndTime || currentSection() != QDateTimeEdit::MinuteSection || m_minuteInterval == 1) {
        QDateTimeEdit::stepBy(steps);
        return;
    }
    const QDateTime now = dateTime();
    const int minute = now.time().minute();
    // Up starts from the interval at or below, down from the one at or above, so an off-interval
    // minute lands on the nearest interval: 10:07 with interval 15 goes to 10:15 up and to 10:00
    // down.
    const int base = steps > 0 ? minute - minute % m_minuteInterval
                               : (minute % m_minuteInterval ? minute + m_minuteInterval - minute % m_minuteInterval : minute);
    QDateTime next = now.addSecs(60 * (base - minute + steps * m_minuteInterval));
    if (next < minimumDateTime())
        next = roundedUp(minimumDateTime());
    // Past the maximum the step is dropped, not clamped.
    if (next > maximumDateTime())
        return;
    setDateTime(next);
}
