#include "ApiReply.h"

#include <QRegularExpression>
#include <QVariant>
#include <cmath>

namespace {
// A whole number of the JSON number or decimal text, or UnreadableCode.
qint64 wholeNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int)
            return variant.toLongLong();
        const double d = value.toDouble();
        // 2^63 and beyond do not fit; a fraction is no code.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return qint64(d);
        return ApiReply::UnreadableCode;
    }
    if (value.isString()) {
        const QString text = value.toString();
        // Digits with an optional minus sign and nothing around them; "00", " 0", "+0",
        // "0x0" and "1e3" are no code.
        static const QRegularExpression decimal(QStringLiteral("^(0|-?[1-9][0-9]{0,17})$"));
        if (decimal.match(text).hasMatch())
            return text.toLongLong();
    }
    return ApiReply::UnreadableCode;
}
} // namespace

ApiReply::ApiReply(const QJsonValue &reply)
    : m_object(reply.isObject() ? reply.toObject() : QJsonObject()), m_isObject(reply.isObject())
{
}

qint64 ApiReply::code() const
{
    if (!m_isObject)
        return UnreadableCode;
    if (!hasCode())
        return 0;
    return wholeNumber(m_object.value(QStringLiteral("code")));
}

QString ApiReply::msg() const
{
    const QJsonValue msg = m_object.value(QStringLiteral("msg"));
    return msg.isString() ? msg.toString() : QString();
}

QJsonValue ApiReply::data() const
{
    return m_object.value(QStringLiteral("data"));
}
