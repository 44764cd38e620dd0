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
};
