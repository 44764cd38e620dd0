/*
 * Fills a city entry from keys in the server reply and reads its fields back by name.
 */
#include "PlaceModel.h"

#include "shell/Json.h"

void PlaceModel::setValueForKey(const QString &key, const QJsonValue &value)
{
    // Stored under the key "id" but read back under "idStr".
    if (key == QLatin1String("id"))
        idStr = Json::text(value);
    else if (key == QLatin1String("city_name"))
        city_name = Json::text(value);
    else if (key == QLatin1String("is_open"))
        is_open = Json::text(value);
}

QString PlaceModel::valueForKey(const QString &key) const
{
    if (key == QLatin1String("idStr"))
        return idStr;
    if (key == QLatin1String("city_name"))
        return city_name;
    if (key == QLatin1String("is_open"))
        return is_open;
    return QString();
}
