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
    return QString();
}

QString ForumApi::url(Request request)
{
    return AppConfig::forumBaseUrl() + path(request);
}

bool ForumApi::isCoreSuccess(const QJsonValue &reply)
{
    return Json::has(reply, QStringLiteral("core")) && Json::integer(reply, QStringLiteral("core")) == 1;
}
