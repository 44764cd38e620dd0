/*
 * Wraps the date wheels in a sheet and converts between moments and the wheels' zone-less
 * wall-clock times. wallClock gives a moment's date and time in the picker's zone, and moment
 * reads such a time back in that zone. Every value going into the wheels or reported out of them
 * passes through one of the two.
 */
#include "DatePicker.h"

#include "Theme.h"

#include <QVBoxLayout>

DatePicker::DatePicker(QWidget *screen) : PickerSheet(screen, Buttons::CancelAndDone)
{
    setObjectName(QStringLiteral("datePicker"));

    m_wheels = new DateWheels;
    m_wheels->setMinimumHeight(56);
    Theme::setRole(m_wheels, "wheels");
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 0, 20, 0);
    layout->addStretch(1);
    layout->addWidget(m_wheels);
    layout->addStretch(1);
    setContent(content, m_wheels);

    connect(m_wheels, &DateWheels::turned, this, [this](const QDateTime &wall) { emit dateChanged(moment(wall)); });
    // "完成": the moment shown is the one picked, turned or not.
    connect(this, &PickerSheet::finished, this, [this] { emit done(dateTime()); });
}

void DatePicker::setTimeZone(const QTimeZone &zone)
{
    m_zone = zone;
}

QDateTime DatePicker::wallClock(const QDateTime &moment) const
{
    const QDateTime there = moment.toTimeZone(m_zone);
    // Marked UTC so that the wheels meet no daylight-saving gap or repeated hour; only the date
    // and time shown in the zone are kept.
    return QDateTime(there.date(), there.time(), Qt::UTC);
}

QDateTime DatePicker::moment(const QDateTime &wallClock) const
{
    return QDateTime(wallClock.date(), wallClock.time(), m_zone);
}

void DatePicker::configure(Mode mode, const QDateTime &minimum, const QDateTime &maximum)
{
    m_wheels->configure(mode, wallClock(minimum), wallClock(maximum));
}

void DatePicker::setDateTime(const QDateTime &moment)
{
    m_wheels->setWallClock(wallClock(moment));
}

void DatePicker::open(const QString &title)
{
    m_wheels->setAccessibleName(title);
    PickerSheet::open(title);
}
