/*
 * Reads a reply's content, name and time keys as text from a JSON value.
 */
#include "WriteModel.h"

#include "shell/Json.h"

WriteModel WriteModel::fromJson(const QJsonValue &object)
{
    WriteModel reply;
    reply.content = Json::text(object, QStringLiteral("content"));
    reply.name = Json::text(object, QStringLiteral("name"));
    reply.time = Json::text(object, QStringLiteral("time"));
    return reply;
}
