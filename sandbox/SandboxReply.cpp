/*
 * Builds replies. An envelope is serialised at once to compact JSON bytes through raw, so every
 * reply only holds an HTTP status, a content type and a body.
 */
#include "SandboxReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QByteArray kJsonType = QByteArrayLiteral("application/json; charset=utf-8");
}

// A bare value becomes a success envelope: code 0 and an empty message.
SandboxReply::SandboxReply(const QJsonValue &data)
{
    *this = envelope(0, QString(), data);
}

SandboxReply SandboxReply::envelope(int code, const QString &msg, const QJsonValue &data)
{
    // "code" must reach the app as a JSON number: some screens read it as an integer.
    QJsonObject object;
    object.insert(QStringLiteral("code"), code);
    object.insert(QStringLiteral("msg"), msg);
    object.insert(QStringLiteral("data"), data);
    return raw(QJsonDocument(object).toJson(QJsonDocument::Compact), kJsonType);
}

SandboxReply SandboxReply::raw(const QByteArray &body, const QByteArray &contentType, int httpStatus)
{
    // The tag constructor makes an empty reply without going through the value constructor, which
    // would build an envelope.
    SandboxReply reply{RawTag{}};
    // Envelopes always get 200, failures included; the outcome is carried in "code".
    reply.m_httpStatus = httpStatus;
    reply.m_contentType = contentType;
    reply.m_body = body;
    return reply;
}

SandboxReply ok(const QJsonValue &data, const QString &msg)
{
    return SandboxReply::envelope(0, msg, data);
}

SandboxReply fail(int code, const QString &msg, const QJsonValue &data)
{
    return SandboxReply::envelope(code, msg, data);
}
