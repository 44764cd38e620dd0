#pragma once

#include <QJsonValue>
#include <QString>

// The forum server's requests: form POSTs to the forum base address (setting "server/forum",
// by default the main server) followed by a fixed path per request. Their replies are plain
// JSON, not the main server's envelope: a list is a bare array, and a reply or a new post
// succeeded when the reply's "core" is 1.
class ForumApi
{
public:
    enum class Request {
        Threads,     // all threads, page by page ("nowpage")
        MyThreads,   // the user's own posts ("nowpage", "username")
        JiShuList,   // the technique board (no parameters)
        Replies,     // the replies to a post ("nowpage", "id")
        SendReply,   // a new reply ("username", "post_id", "content")
        NewPost,     // a new post ("username", "title", "content")
    };

    static QString path(Request request);
    static QString url(Request request);

    // True when the reply is an object whose "core" is 1 or "1"; nothing else (true, 1.5,
    // "1.9", "1e0", " 1") counts as success.
    static bool isCoreSuccess(const QJsonValue &reply);
};
