#pragma once

#include <QDateTime>
#include <QDateTimeEdit>

// The platform's date picker: a date, or a date and a time, between a minimum and a maximum.
// In date-and-time mode the minutes move in steps of the minute interval. dateChanged is
// emitted only when the user turns the value (keys, wheel, typing), not when the picker is
// set up.
class DatePicker : public QDateTimeEdit
{
    Q_OBJECT
public:
    enum class Mode { Date, DateAndTime };

    explicit DatePicker(QWidget *parent = nullptr);

    // Sets the mode and the range at once; the value is kept inside the range.
    void configure(Mode mode, const QDateTime &minimum, const QDateTime &maximum);
    Mode mode() const { return m_mode; }

    void setMinuteInterval(int minutes);
    int minuteInterval() const { return m_minuteInterval; }

    // The first moment on the minute interval at or after `moment`.
    QDateTime roundedUp(const QDateTime &moment) const;

    void stepBy(int steps) override;

signals:
    void dateChanged(const QDateTime &date);

private:
    Mode m_mode = Mode::DateAndTime;
    int m_minuteInterval = 1;
    bool m_configuring = false;
};
