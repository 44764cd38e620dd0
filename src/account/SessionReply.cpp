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
