#include "ChinaDay.h"

#include <QTimeZone>

QString ChinaDay::of(const QDateTime &moment)
{
    return moment.toTimeZone(QTimeZone(8 * 3600)).date().toString(QStringLiteral("yyyy-MM-dd"));
}
