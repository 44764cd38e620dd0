#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The main server's reply envelope: {"code": number, 0 = success; "msg": text for the user;
// "data": the payload}. Built from whatever the request delivered.
//
// "code" is read strictly: only the number 0 or the text "0" is 0. Any other value (another
// number, a fraction, a number too large for 64 bits, other text, true, null, an object) is
// a non-zero code, so that no odd value passes for success. An object without the key reads
// as 0, as the screens that accept such a reply expect; a reply that is not a JSON object
// has no code at all and reads as non-zero. Screens that need the key test hasCode().
class ApiReply
{
public:
    // What code() gives for a code that is not a whole number (text, true, null, 1.5, 1e30).
    static constexpr qint64 UnreadableCode = -2147483648LL;

    explicit ApiReply(const QJsonValue &reply);

    bool isObject() const { return m_isObject; }
    bool hasCode() const { return m_object.contains(QStringLiteral("code")); }
    // 0 only for the number 0, the text "0" or an object without the key; the whole number
    // otherwise when it has one, else UnreadableCode.
    qint64 code() const;
    bool isSuccess() const { return code() == 0; }
    // The text for the user; empty when "msg" is missing or no text (a number, an object).
    QString msg() const;
    QJsonValue data() const;
    QJsonObject object() const { return m_object; }

private:
    QJsonObject m_object;
    bool m_isObject;
};
