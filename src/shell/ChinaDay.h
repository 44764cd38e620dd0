#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Days as the servers count them: the calendar day in China's time (UTC+8), whatever zone the
// machine runs in.
class ChinaDay
{
public:
    // The day `moment` falls on at UTC+8.
    static QDate dateOf(const QDateTime &moment);
    // The same, as yyyy-MM-dd.
    static QString of(const QDateTime &moment);
};
