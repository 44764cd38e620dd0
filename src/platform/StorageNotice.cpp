/*
 * Keeps one process-wide record of what has been told, so that each notice reaches the person only
 * once a run. tell() drops a repeat, logs the console line, and then either alerts over the
 * visible key window or queues the message. presentWaiting() later shows that queue over the
 * window it is given, and reset() clears the record and the queue together.
 */
#include "StorageNotice.h"

#include "AlertController.h"
#include "Window.h"

#include <QSet>
#include <QStringList>
#include <utility>

namespace {
struct ToldNotices
{
    unsigned told = 0;           // one bit a kind
    QSet<QString> othersFiles;   // the messages of OthersFile told, one a file
    QStringList waiting;         // messages told before the window showed, oldest first
};

ToldNotices &toldNotices()
{
    static ToldNotices state;
    return state;
}
} // namespace

void StorageNotice::tell(Kind kind, const QString &consoleLine, const QString &message)
{
    ToldNotices &state = toldNotices();
    if (kind == Kind::OthersFile) {
        if (state.othersFiles.contains(message))
            return;
        state.othersFiles.insert(message);
    } else {
        // One bit per enumerator value: Login, the third kind, is 1u << 2, which is 4.
        const unsigned bit = 1u << unsigned(kind);
        if (state.told & bit)
            return;
        state.told |= bit;
    }
    qWarning("velmora: %s", qPrintable(consoleLine));
    Window *window = Window::keyWindow();
    if (window && window->isVisible())
        AlertController::show(window, QString(), message);
    else
        state.waiting.append(message);
}

void StorageNotice::presentWaiting(QWidget *window)
{
    // The queue is emptied before any alert shows, so a later call finds nothing to show twice.
    const QStringList waiting = std::exchange(toldNotices().waiting, {});
    for (const QString &message : waiting)
        AlertController::show(window, QString(), message);
}

void StorageNotice::reset()
{
    toldNotices() = {};
}
