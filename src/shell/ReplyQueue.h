#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <functional>

// Hands the outcomes of requests to their callers on the main thread, in the order the replies
// ended. A body of ParseOffThreadBytes or more is parsed as JSON on a worker thread, so that a
// big reply never holds the window while it is read; a smaller one is parsed at once. An
// outcome that ends while an earlier one is still being parsed waits for it; while nothing is
// being parsed, every outcome runs at once, as it always did.
class ReplyQueue
{
public:
    // Below this size a parse takes about a millisecond, less than handing it to a worker and
    // back would cost.
    static constexpr qsizetype ParseOffThreadBytes = 64 * 1024;

    using Parsed = std::function<void(const QJsonValue &reply)>;

    // Parses body and runs done with the object or array it holds (undefined when the body is
    // empty or not such JSON), in its turn. dropped runs instead when the queue is cleared first.
    static void parse(const QByteArray &body, Parsed done, std::function<void()> dropped = nullptr);
    // Runs done in its turn: at once when nothing waits.
    static void run(std::function<void()> done, std::function<void()> dropped = nullptr);
    // How many outcomes wait for their turn (a parse under way, or one before them).
    static int waiting();
    // Drops every outcome still waiting: none of them runs, each one's dropped action does
    // (the client goes).
    static void clear();

    // The object or array a body holds, or undefined; on the calling thread.
    static QJsonValue parseNow(const QByteArray &body);
};
