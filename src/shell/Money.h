#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

// Amounts of money in whole cents (fen). Servers send amounts as decimal text ("30", "30.5",
// "128.00") or as JSON numbers; they are read straight into cents, never through binary
// floating point, and written back as decimal text with two places.
class Money
{
public:
    // The cents of a decimal amount: digits, optionally a point and more digits; spaces
    // around are ignored. A third decimal place and beyond rounds half up. None for anything
    // else (empty, signs, letters, several points, amounts beyond a trillion yuan).
    static std::optional<qint64> cents(const QString &text);
    // The same for a JSON value: a number is read through its shortest decimal text.
    static std::optional<qint64> cents(const QJsonValue &value);
    // "12.50" for 1250; "-3.05" for -305.
    static QString text(qint64 cents);

    // An amount a person typed: digits with at most two decimals ("120", "99.9", "99.", ".5");
    // spaces around are ignored. A typed amount is never rounded, so a third decimal makes it
    // no amount, like letters, signs or a second point.
    static std::optional<qint64> typedCents(const QString &typed);
    // A price a server asks to be paid: a JSON number or decimal text above 0 with at most two
    // decimals (spaces around the text are ignored). None for anything else, true or false, 0,
    // a third decimal ("268.005" is no price, never 268.01), signs, exponents or spaces inside:
    // an amount that is no price is never rounded into one.
    static std::optional<qint64> priceCents(const QJsonValue &value);

    // The typed amount made plain for a server, where that changes nothing: a point with no
    // decimals after it goes ("99." is 99), a point with no digit before it gets its 0 (".5" is
    // 0.5) and leading zeros go ("0120" is 120); the decimals stay as typed ("99.90"). Empty
    // when the text is no typed amount.
    static QString typedText(const QString &typed);
};
