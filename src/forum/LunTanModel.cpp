/*
 * Builds a post from a JSON value by reading five keys as text through Json::text.
 */
#include "LunTanModel.h"

#include "shell/Json.h"

LunTanModel LunTanModel::fromJson(const QJsonValue &object)
{
    LunTanModel post;
    post.content = Json::text(object, QStringLiteral("content"));
    post.idStr = Json::text(object, QStringLiteral("id"));
    post.time = Json::text(object, QStringLiteral("time"));
    post.title = Json::text(object, QStringLiteral("title"));
    post.username = Json::text(object, QStringLiteral("username"));
    return post;
}
