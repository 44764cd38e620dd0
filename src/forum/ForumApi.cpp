/*
 * Maps each forum request to its path and full address, and reads the "core" success flag of the
 * forum's replies.
 */
#include "ForumApi.h"

#include "shell/AppConfig.h"
#include "shell/Json.h"

QString ForumApi::path(Request request)
{
    switch (request) {
    case Request::Threads:
        return QStringLiteral("/forum/threads.php");
    case Request::MyThreads:
        return QStringLiteral("/forum/mythreads.php");
    case Request::JiShuList:
        return QStringLiteral("/forum/jishu.php");
    case Request::Replies:
        return QStringLiteral("/forum/replies.php");
    case Request::SendReply:
        return QStringLiteral("/forum/reply.php");
    case Request::NewPost:
        return QStringLiteral("/forum/post.php");
    }
    // Reached only for a value outside the enum; the path is then empty and url() gives the base
    // address alone.
    return QString();
}

QString ForumApi::url(Request request)
{
    // The path starts with "/", so the base address is joined to it without a separator of its
    // own.
    return AppConfig::forumBaseUrl() + path(request);
}

bool ForumApi::isCoreSuccess(const QJsonValue &reply)
{
    const QJsonValue core = Json::value(reply, QStringLiteral("core"));
    // The number 1, or the text "1"; not true, not 1.5, not any other text.
    if (core.isDouble())
        return core.toDouble() == 1.0;
    return core.isString() && core.toString() == QLatin1String("1");
}
