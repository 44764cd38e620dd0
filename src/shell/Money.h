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
    // The typed amount made plain for a server, where that changes nothing: a point with no
    // decimals after it goes ("99." is 99), a point with no digit before it gets its 0 (".5" is
    // 0.5) and leading zeros go ("0120" is 120); the decimals stay as typed ("99.90"). Empty
    // when the text is no typed amount.
    static QString typedText(const QString &typed);
};
