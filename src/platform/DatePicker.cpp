#include "DatePicker.h"

#include <QSignalBlocker>

DatePicker::DatePicker(QWidget *parent) : QDateTimeEdit(parent)
{
    setObjectName(QStringLiteral("datePicker"));
    setAlignment(Qt::AlignCenter);
    setAccelerated(true);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime &value) {
        if (!m_configuring)
            emit dateChanged(value);
    });
}

void DatePicker::configure(Mode mode, const QDateTime &minimum, const QDateTime &maximum)
{
    m_configuring = true;
    m_mode = mode;
    setDisplayFormat(mode == Mode::Date ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm"));
    setDateTimeRange(mode == Mode::Date ? minimum : roundedUp(minimum), maximum);
    if (mode == Mode::DateAndTime)
        setDateTime(roundedUp(dateTime()));
    setCurrentSection(QDateTimeEdit::DaySection);
    m_configuring = false;
}

void DatePicker::setMinuteInterval(int minutes)
{
    m_minuteInterval = qBound(1, minutes, 30);
}

QDateTime DatePicker::roundedUp(const QDateTime &moment) const
{
    const QDateTime minute = moment.addMSecs(-(moment.time().second() * 1000 + moment.time().msec()));
    const QDateTime whole = minute < moment ? minute.addSecs(60) : minute;
    const int over = whole.time().minute() % m_minuteInterval;
    return over == 0 ? whole : whole.addSecs(60 * (m_minuteInterval - over));
}

// The minutes turn in whole intervals and land on the interval.
void DatePicker::stepBy(int steps)
{
    if (m_mode != Mode::DateAndTime || currentSection() != QDateTimeEdit::MinuteSection || m_minuteInterval == 1) {
        QDateTimeEdit::stepBy(steps);
        return;
    }
    const QDateTime now = dateTime();
    const int minute = now.time().minute();
    const int base = steps > 0 ? minute - minute % m_minuteInterval
                               : (minute % m_minuteInterval ? minute + m_minuteInterval - minute % m_minuteInterval : minute);
    QDateTime next = now.addSecs(60 * (base - minute + steps * m_minuteInterval));
    if (next < minimumDateTime())
        next = roundedUp(minimumDateTime());
    if (next > maximumDateTime())
        return;
    setDateTime(next);
}
