/*
 * Flattens an order object by overlaying named nested objects on its own keys:
 * {"id":1,"shop":{"id":2}} with ["shop"] gives id 2 and keeps "shop".
 */
#include "OrderFields.h"

#include "shell/Json.h"

QJsonObject OrderFields::merged(const QJsonValue &order, const QStringList &nested)
{
    const QJsonObject own = Json::object(order);
    QJsonObject fields = own;
    for (const QString &key : nested) {
        const QJsonObject inner = Json::object(own.value(key));
        for (auto it = inner.constBegin(); it != inner.constEnd(); ++it)
            fields.insert(it.key(), it.value());
    }
    return fields;
}
