#pragma once

#include "HttpRequest.h"

#include <QString>
#include <functional>

class ApiReply;
class QWidget;

// The reply alert (tip:): no title, the server's "msg" (or a fixed text) as the message and
// the one action "确定". For a reply, "确定" runs onSuccess when "code" is 0 and only closes
// the alert otherwise. A failure is never told by an empty alert: a refusal whose "msg" has
// nothing to read (no text, or empty), and any message with nothing to read, becomes
// malformedMessage().
//
// Every request names what a failed transfer does: failure() for a request the user started
// with a tap, which says the network failed; silent() for a load the user did not ask for,
// which leaves the screen as it is.
class ReplyTip
{
public:
    static void show(QWidget *over, const QString &message, std::function<void()> onConfirm = nullptr);
    static void showReply(QWidget *over, const ApiReply &reply, std::function<void()> onSuccess = nullptr);

    // What an alert tells of a reply: its "msg", or for a refusal whose "msg" has nothing to
    // read, malformedMessage().
    static QString message(const ApiReply &reply);

    static QString networkFailureMessage();
    // What the user is told when a reply cannot be read as an answer at all.
    static QString malformedMessage();
    // Shows networkFailureMessage() over the screen (while it still exists).
    static HttpRequest::Failure failure(QWidget *over);
    // Does nothing: the screen stays as it was and the user is told nothing.
    static HttpRequest::Failure silent();
};
