#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

// Days as the servers count them: the calendar day in China's time (UTC+8), whatever zone the
// machine runs in.
class ChinaDay
{
public:
    // China's time: UTC+8 all year.
    static QTimeZone zone();
    // The day `moment` falls on at UTC+8.
    static QDate dateOf(const QDateTime &moment);
    // The same, as yyyy-MM-dd.
    static QString of(const QDateTime &moment);
};
