#include "SessionReply.h"

#include "shell/ApiReply.h"
#include "shell/Json.h"
#include "shell/ReplyTip.h"

QString SessionReply::token(const ApiReply &reply)
{
    if (!reply.hasCode() || !reply.isSuccess())
        return QString();
    const QString token = Json::text(reply.data());
    return token.trimmed().isEmpty() ? QString() : token;
}

QString SessionReply::malformedMessage()
{
    return ReplyTip::malformedMessage();
}
