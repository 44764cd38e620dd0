/*
 * Converts decimal yuan text to whole cents and back using only integer arithmetic.
 */
#include "PaymentAmount.h"

namespace {
bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

std::optional<qint64> PaymentAmount::cents(const QString &decimal)
{
    const QString text = decimal.trimmed();
    // Everything from the first '.' on is the fraction, so a second '.' fails the digit check.
    const int point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // Thirteen whole digits times 100 stays far below the qint64 limit.
    if (whole.isEmpty() || whole.size() > 13 || !allDigits(whole) || !allDigits(fraction)
        || (point >= 0 && fraction.isEmpty()))
        return std::nullopt;
    qint64 cents = whole.toLongLong() * 100;
    // The first two decimals are padded to two digits, so "12.5" gives 1200 + 50 = 1250.
    cents += fraction.left(2).leftJustified(2, QLatin1Char('0')).toLongLong();
    // Only the third decimal decides the rounding: "12.999" gives 1200 + 99 + 1 = 1300.
    if (fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5'))
        cents += 1;
    return cents;
}

QString PaymentAmount::text(qint64 cents)
{
    // The cents are padded to two digits: 1 becomes "0.01".
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}
