#include "ChinaDay.h"

#include <QTimeZone>

QDate ChinaDay::dateOf(const QDateTime &moment)
{
    return moment.toTimeZone(QTimeZone(8 * 3600)).date();
}

QString ChinaDay::of(const QDateTime &moment)
{
    return dateOf(moment).toString(QStringLiteral("yyyy-MM-dd"));
}
