/*
 * Keeps one global queue of outcomes. A large body reserves its place when its reply ends and is
 * parsed on the worker pool; every later outcome queues behind it until runReady drains the ready
 * head in order. A small body or a plain run skips the queue only while the queue is empty.
 * clear() swaps the queue out and runs each outcome's dropped action.
 */
#include "ReplyQueue.h"

#include "platform/WorkerThreads.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>
#include <deque>
#include <memory>
#include <utility>

namespace {
// One outcome in its place in the queue; it can run once ready (its parse, if any, is done).
struct Outcome
{
    // False while a worker parse is under way; runReady stops at the first such outcome, holding
    // back everything behind it.
    bool ready = false;
    std::function<void()> run;
    std::function<void()> dropped;
};

std::deque<std::shared_ptr<Outcome>> &queue()
{
    static std::deque<std::shared_ptr<Outcome>> outcomes;
    return outcomes;
}

// Runs the ready outcomes at the head of the queue. An outcome may spin an event loop of its
// own, in which later ones run as they would have without the queue.
void runReady()
{
    while (!queue().empty() && queue().front()->ready) {
        // Popped before it runs, so a nested event loop inside run that reaches runReady again
        // cannot run it a second time.
        const std::shared_ptr<Outcome> outcome = queue().front();
        queue().pop_front();
        outcome->run();
    }
}

std::shared_ptr<Outcome> enqueue(std::function<void()> dropped)
{
    queue().push_back(std::make_shared<Outcome>());
    queue().back()->dropped = std::move(dropped);
    return queue().back();
}
} // namespace

QJsonValue ReplyQueue::parseNow(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QJsonValue(QJsonValue::Undefined);
}

void ReplyQueue::parse(const QByteArray &body, Parsed done, std::function<void()> dropped)
{
    // For example, a 10 KB body is parsed here, yet run() still queues it behind an earlier large
    // parse, so order holds.
    if (body.size() < ParseOffThreadBytes) {
        const QJsonValue reply = parseNow(body);
        run([done = std::move(done), reply] { done(reply); }, std::move(dropped));
        return;
    }
    const std::shared_ptr<Outcome> outcome = enqueue(std::move(dropped));
    // Parented to the application rather than the caller; deleteLater frees it once its finished
    // slot has read the result.
    auto *watcher = new QFutureWatcher<QJsonValue>(QCoreApplication::instance());
    QObject::connect(watcher, &QFutureWatcher<QJsonValue>::finished, watcher,
                     [watcher, outcome, done = std::move(done)] {
                         watcher->deleteLater();
                         outcome->run = [done, reply = watcher->result()] { done(reply); };
                         outcome->ready = true;
                         runReady();
                     });
    // The body is copied into the task, so the caller's buffer may go.
    watcher->setFuture(QtConcurrent::run(WorkerThreads::pool(), &ReplyQueue::parseNow, body));
}

void ReplyQueue::run(std::function<void()> done, std::function<void()> dropped)
{
    // An empty queue means nothing earlier is pending, so done runs inside this call.
    if (queue().empty()) {
        done();
        return;
    }
    const std::shared_ptr<Outcome> outcome = enqueue(std::move(dropped));
    outcome->run = std::move(done);
    // Ready at once, but it waits behind the earlier parse; runReady starts it when that parse
    // finishes.
    outcome->ready = true;
}

int ReplyQueue::waiting()
{
    return int(queue().size());
}

void ReplyQueue::clear()
{
    // Exchanged first so that a dropped action which queues new outcomes adds them to the fresh
    // queue, not the one being walked.
    const std::deque<std::shared_ptr<Outcome>> dropped = std::exchange(queue(), {});
    for (const std::shared_ptr<Outcome> &outcome : dropped)
        if (outcome->dropped)
            outcome->dropped();
}
