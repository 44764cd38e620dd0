#pragma once

#include <QString>
#include <optional>

// An amount of money in yuan as the servers send it (decimal text, or a JSON number in its
// decimal form), held as whole cents so that no binary fraction touches it.
class PaymentAmount
{
public:
    // "12.5" -> 1250, "0.01" -> 1, "30" -> 3000, "131072.01" -> 13107201. More than two
    // decimals round half up to the cent ("0.005" -> 1). Anything else (empty, negative,
    // signs, exponents, letters, more than 13 whole digits) has no amount.
    static std::optional<qint64> cents(const QString &decimal);
    // Two decimals: 1250 -> "12.50".
    static QString text(qint64 cents);
};
