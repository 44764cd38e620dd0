/*
 * Parses decimal amounts into integer cents from regex captures, never through floating point; the
 * typed and price reads add a stricter two-decimal pattern before the same parse.
 */
#include "Money.h"

#include "Json.h"

#include <QRegularExpression>

std::optional<qint64> Money::cents(const QString &text)
{
    // At most 12 whole digits keeps whole * 100 well within qint64; the fraction may be any
    // length.
    static const QRegularExpression decimal(QStringLiteral("^(\\d{0,12})(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = decimal.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(1);
    const QString fraction = match.captured(2);
    // A lone point (".") matches the pattern but holds no digits, so it is no amount.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    qint64 result = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    // Pads, then cuts to two places: "5" becomes "50" and "567" becomes "56".
    const QString places = (fraction + QStringLiteral("00")).left(2);
    result += places.toLongLong();
    // Only the third decimal decides rounding: "1.005" gives 100 + 0 + 1 = 101 cents, while
    // "1.0049" stays 100.
    if (fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5'))
        ++result;
    return result;
}

std::optional<qint64> Money::cents(const QJsonValue &value)
{
    if (value.isString() || value.isDouble())
        return cents(Json::text(value));
    return std::nullopt;
}

QString Money::text(qint64 cents)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return sign + QString::number(magnitude / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

namespace {
// A typed amount: whole yuan, then optionally a point and at most two decimals (fen).
QRegularExpressionMatch matchTyped(const QString &typed)
{
    static const QRegularExpression amount(QStringLiteral("^(\\d{0,12})(?:\\.(\\d{0,2}))?$"));
    return amount.match(typed.trimmed());
}
} // namespace

std::optional<qint64> Money::typedCents(const QString &typed)
{
    // The stricter pattern rules out a third decimal, so the parse below never rounds.
    if (!matchTyped(typed).hasMatch())
        return std::nullopt;
    return cents(typed);
}

std::optional<qint64> Money::priceCents(const QJsonValue &value)
{
    if (!value.isString() && !value.isDouble())
        return std::nullopt;
    // A number is read through its shortest decimal text, so 268.005 keeps its third decimal.
    const std::optional<qint64> price = typedCents(Json::text(value));
    // Rejects zero: "0.00" parses to 0 cents and is no price.
    if (!price || *price <= 0)
        return std::nullopt;
    return price;
}

QString Money::typedText(const QString &typed)
{
    const QRegularExpressionMatch match = matchTyped(typed);
    // Also rejects a lone point, which matches the pattern but has no digits.
    if (!match.hasMatch() || !cents(typed))
        return QString();
    QString whole = match.captured(1);
    // Strips leading zeros but keeps one: "0120" becomes "120" and "00" becomes "0".
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    const QString fraction = match.captured(2);
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}
