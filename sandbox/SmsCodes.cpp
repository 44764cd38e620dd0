/*
 * Keeps one pending SMS code per phone number in a process-wide hash. Also supplies the
 * phone-number check and the code generator that the account actions use before storing a code.
 */
#include "SmsCodes.h"

#include <QHash>
#include <QRandomGenerator>

namespace {
QHash<QString, QString> &codes()
{
    static QHash<QString, QString> waiting;
    return waiting;
}
} // namespace

void SmsCodes::remember(const QString &phone, const QString &code)
{
    // insert replaces an earlier code for the same number, so only the latest code sent is
    // accepted.
    codes().insert(phone, code);
}

bool SmsCodes::take(const QString &phone, const QString &code)
{
    const auto it = codes().constFind(phone);
    // An empty code is refused outright. A wrong code leaves the stored one in place for another
    // try, and only a match erases it.
    if (it == codes().constEnd() || code.isEmpty() || it.value() != code)
        return false;
    codes().erase(it);
    return true;
}

bool SmsCodes::isPhoneNumber(const QString &phone)
{
    if (phone.size() != 11 || !phone.startsWith(QLatin1Char('1')))
        return false;
    for (const QChar c : phone)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

QString SmsCodes::readableCode(int length)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKMNPQRSTUVWXYZ23456789");
    QString code;
    for (int i = 0; i < length; ++i)
        code += alphabet.at(int(QRandomGenerator::global()->bounded(alphabet.size())));
    return code;
}
