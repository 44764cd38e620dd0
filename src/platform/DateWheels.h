#pragma once

#include <QDateTime>
#include <QDateTimeEdit>

// The turning part of the date picker: a day, or a day and a time, between a minimum and a
// maximum, each part (year, month, day, hour, minute) turned with the arrow keys or the mouse
// wheel and the parts reached with Left, Right and Tab. In day-and-time mode the minutes turn
// in steps of the minute interval.
//
// The wheels show a wall-clock time with no zone of their own (the picker says which zone it
// is); turned() is emitted only when the user turns them, not when they are set up.
class DateWheels : public QDateTimeEdit
{
    Q_OBJECT
public:
    enum class Mode { Date, DateAndTime };

    explicit DateWheels(QWidget *parent = nullptr);

    // Sets the mode and the range at once (wall-clock times); the value is kept inside it.
    void configure(Mode mode, const QDateTime &minimum, const QDateTime &maximum);
    Mode mode() const { return m_mode; }
    // Shows this wall-clock time without reporting a turn.
    void setWallClock(const QDateTime &wallClock);

    void setMinuteInterval(int minutes);
    int minuteInterval() const { return m_minuteInterval; }

    // The first wall-clock time on the minute interval at or after `time`.
    QDateTime roundedUp(const QDateTime &time) const;

    void stepBy(int steps) override;

signals:
    void turned(const QDateTime &wallClock);

private:
    Mode m_mode = Mode::DateAndTime;
    int m_minuteInterval = 1;
    bool m_settingUp = false;
};
