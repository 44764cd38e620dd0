#include "ApiReply.h"

#include "Json.h"

ApiReply::ApiReply(const QJsonValue &reply)
    : m_object(reply.isObject() ? reply.toObject() : QJsonObject()), m_isObject(reply.isObject())
{
}

int ApiReply::code() const
{
    return int(Json::integer(m_object.value(QStringLiteral("code"))));
}

QString ApiReply::msg() const
{
    return Json::text(m_object.value(QStringLiteral("msg")));
}

QJsonValue ApiReply::data() const
{
    return m_object.value(QStringLiteral("data"));
}
