// The forum: all threads and the user's own threads page by page, the technique board, the
// replies to a thread page by page, and new replies and threads, which stay for the run.
//
// Threads live in the "forum_threads" table (seeded from data/forum_threads.json, newest
// first; "owner" is the phone number of the user who wrote it), replies in "forum_replies"
// (oldest first, each with its thread's "post_id"), the board in data/forum_jishu.json. The
// forum's replies are plain JSON, not the envelope: lists are bare arrays, the replies of a
// thread {"huifu": [...]}, and a reply or a new thread answers {"core": 1}, or {"core": 0}
// when it is refused.

#include "ActionRegistry.h"
#include "SandboxState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int PageSize = 10;

SandboxReply json(const QJsonDocument &document)
{
    return SandboxReply::raw(document.toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

SandboxReply core(int value)
{
    return json(QJsonDocument(QJsonObject{{QStringLiteral("core"), value}}));
}

QString field(const QJsonValue &record, const char *key)
{
    return record.toObject().value(QLatin1String(key)).toString();
}

// Page n (from 1) of the records; a page number that is not a positive number reads as 1.
QJsonArray page(const QJsonArray &records, const QString &pageText)
{
    bool ok = false;
    int number = pageText.toInt(&ok);
    if (!ok || number < 1)
        number = 1;
    QJsonArray slice;
    const qsizetype first = qsizetype(number - 1) * PageSize;
    for (qsizetype i = first; i < records.size() && i < first + PageSize; ++i)
        slice.append(records.at(i));
    return slice;
}

// A thread as the lists show it, without its owner.
QJsonObject listed(const QJsonValue &thread)
{
    QJsonObject shown = thread.toObject();
    shown.remove(QStringLiteral("owner"));
    return shown;
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

SandboxReply threads(const SandboxRequest &request, SandboxState &state)
{
    QJsonArray all;
    for (const QJsonValue &thread : state.table(QStringLiteral("forum_threads")))
        all.append(listed(thread));
    return json(QJsonDocument(page(all, request.param(QStringLiteral("nowpage")))));
}

// The user's own threads; nobody's when the token opens no session.
SandboxReply myThreads(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("username")));
    QJsonArray own;
    for (const QJsonValue &thread : state.table(QStringLiteral("forum_threads"))) {
        if (user && field(thread, "owner") == user->phone)
            own.append(listed(thread));
    }
    return json(QJsonDocument(page(own, request.param(QStringLiteral("nowpage")))));
}

SandboxReply jishu(const SandboxRequest &, SandboxState &state)
{
    return json(QJsonDocument(state.seed(QStringLiteral("forum_jishu")).toArray()));
}

SandboxReply replies(const SandboxRequest &request, SandboxState &state)
{
    const QString threadId = request.param(QStringLiteral("id"));
    QJsonArray ofThread;
    for (const QJsonValue &reply : state.table(QStringLiteral("forum_replies"))) {
        if (field(reply, "post_id") == threadId) {
            QJsonObject shown = reply.toObject();
            shown.remove(QStringLiteral("post_id"));
            ofThread.append(shown);
        }
    }
    return json(QJsonDocument(QJsonObject{
        {QStringLiteral("huifu"), page(ofThread, request.param(QStringLiteral("nowpage")))}}));
}

bool threadExists(SandboxState &state, const QString &id)
{
    for (const QJsonValue &thread : state.table(QStringLiteral("forum_threads"))) {
        if (field(thread, "id") == id)
            return true;
    }
    return false;
}

// A reply of 15 to 140 characters by a logged-in user to a thread that exists.
SandboxReply sendReply(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("username")));
    const QString threadId = request.param(QStringLiteral("post_id"));
    const QString content = request.param(QStringLiteral("content"));
    if (!user || !threadExists(state, threadId) || content.size() < 15 || content.size() > 140)
        return core(0);
    state.table(QStringLiteral("forum_replies"))
        .append(QJsonObject{{QStringLiteral("post_id"), threadId},
                            {QStringLiteral("name"), user->phone},
                            {QStringLiteral("content"), content},
                            {QStringLiteral("time"), now()}});
    return core(1);
}

// A new thread (title of 1 to 30 characters, text of 1 to 200) by a logged-in user, shown
// first in the lists.
SandboxReply newThread(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("username")));
    const QString title = request.param(QStringLiteral("title"));
    const QString content = request.param(QStringLiteral("content"));
    if (!user || title.isEmpty() || title.size() > 30 || content.isEmpty() || content.size() > 200)
        return core(0);
    QJsonArray &threads = state.table(QStringLiteral("forum_threads"));
    int lastId = 1000;
    for (const QJsonValue &thread : std::as_const(threads))
        lastId = qMax(lastId, field(thread, "id").toInt());
    threads.prepend(QJsonObject{{QStringLiteral("id"), QString::number(lastId + 1)},
                                {QStringLiteral("title"), title},
                                {QStringLiteral("content"), content},
                                {QStringLiteral("username"), user->phone},
                                {QStringLiteral("owner"), user->phone},
                                {QStringLiteral("time"), now()}});
    return core(1);
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("forum/threads"), threads);
    registry.add(QStringLiteral("forum/mythreads"), myThreads);
    registry.add(QStringLiteral("forum/jishu"), jishu);
    registry.add(QStringLiteral("forum/replies"), replies);
    registry.add(QStringLiteral("forum/reply"), sendReply);
    registry.add(QStringLiteral("forum/post"), newThread);
});

} // namespace
