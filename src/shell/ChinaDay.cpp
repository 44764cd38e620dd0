/*
 * Gives the calendar day of any moment at the fixed offset UTC+8, as a date or as text.
 */
#include "ChinaDay.h"

QTimeZone ChinaDay::zone()
{
    return QTimeZone(8 * 3600);
}

QDate ChinaDay::dateOf(const QDateTime &moment)
{
    return moment.toTimeZone(zone()).date();
}

QString ChinaDay::of(const QDateTime &moment)
{
    return dateOf(moment).toString(QStringLiteral("yyyy-MM-dd"));
}
