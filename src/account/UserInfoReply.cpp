/*
 * Turns the user_info answer into four counter texts. A failed or malformed envelope leaves the
 * reply unaccepted with no counters; otherwise each key yields its trimmed text.
 */
#include "UserInfoReply.h"

#include "shell/ApiReply.h"
#include "shell/Json.h"

UserInfoReply UserInfoReply::read(const QJsonValue &value)
{
    UserInfoReply reply;
    const ApiReply envelope(value);
    const QJsonValue data = envelope.data();
    if (!envelope.isObject() || !envelope.isSuccess() || !data.isObject())
        return reply;
    reply.accepted = true;
    for (const char *key : {"pk", "count_djq", "count_user_car", "count_shop_fav"}) {
        const QJsonValue counter = Json::value(data, QLatin1String(key));
        // Null, booleans, arrays and objects read as "0", just like blank text.
        const QString text = counter.isString() || counter.isDouble() ? Json::text(counter).trimmed() : QString();
        reply.counters.append(text.isEmpty() ? QStringLiteral("0") : text);
    }
    return reply;
}
