#pragma once

#include "DateWheels.h"
#include "PickerSheet.h"

#include <QTimeZone>

// The platform's date picker, as a sheet that slides up from the bottom of its screen: "取消"
// and "完成" on top, the wheels below. It shows days and times in one time zone (the
// machine's unless told otherwise), and the moment it reports is the one it shows.
//
// Each turn of the wheels is reported (dateChanged); "完成" or Enter reports the moment shown
// and closes (done). Left any other way ("取消", Esc, a click outside, its screen going) it
// reports the cancel, so that what the turns showed can be put back. Assistive technology meets
// the sheet as a dialog named by the title it was opened with.
class DatePicker : public PickerSheet
{
    Q_OBJECT
public:
    using Mode = DateWheels::Mode;

    explicit DatePicker(QWidget *screen);

    void setTimeZone(const QTimeZone &zone);
    QTimeZone timeZone() const { return m_zone; }

    // Sets the mode and the range: moments, shown in the picker's zone; in day mode only the
    // days they fall on count.
    void configure(Mode mode, const QDateTime &minimum, const QDateTime &maximum);
    Mode mode() const { return m_wheels->mode(); }
    void setMinuteInterval(int minutes) { m_wheels->setMinuteInterval(minutes); }

    // The moment shown, in the picker's zone (in day mode, the day's first moment).
    QDateTime dateTime() const { return moment(m_wheels->dateTime()); }
    // The day shown.
    QDate date() const { return m_wheels->date(); }
    QDateTime minimumDateTime() const { return moment(m_wheels->minimumDateTime()); }
    QDateTime maximumDateTime() const { return moment(m_wheels->maximumDateTime()); }
    // Shows this moment (held inside the range) without reporting it.
    void setDateTime(const QDateTime &moment);

    // Slides up for the row of this title, with the wheels in hand.
    void open(const QString &title);

    DateWheels *wheels() const { return m_wheels; }

signals:
    void dateChanged(const QDateTime &moment);
    void done(const QDateTime &moment);

private:
    QDateTime wallClock(const QDateTime &moment) const;
    QDateTime moment(const QDateTime &wallClock) const;

    QTimeZone m_zone = QTimeZone::systemTimeZone();
    DateWheels *m_wheels;
};
