#include "SessionReply.h"

#include "shell/ApiReply.h"
#include "shell/ReplyTip.h"

QString SessionReply::token(const ApiReply &reply)
{
    // A token is text: true, 12345 or 1e300 in "data" are no token, however they would read.
    if (!reply.hasCode() || !reply.isSuccess() || !reply.data().isString())
        return QString();
    const QString token = reply.data().toString();
    return token.trimmed().isEmpty() ? QString() : token;
}

QString SessionReply::malformedMessage()
{
    return ReplyTip::malformedMessage();
}

SessionReply::Outcome SessionReply::open(const ApiReply &reply, Session::Id sent, const QString &phone)
{
    Outcome outcome;
    if (reply.isObject() && reply.code() != 0) {
        outcome.refusal = ReplyTip::message(reply);
        return outcome;
    }
    // Only a token opens a session, and only one the next start keeps: a shorter one would be
    // logged in for this run and logged out at the next start without a word.
    const QString token = SessionReply::token(reply);
    if (!Session::keeps(token)) {
        outcome.refusal = malformedMessage();
        return outcome;
    }
    // The token belongs to the number that was sent, whatever the field holds by now.
    outcome.opened = Session::open(sent, token, phone);
    return outcome;
}
