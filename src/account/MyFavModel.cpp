/*
 * Reads one favourite record from JSON, taking each field through Json::text under its own key. It
 * also maps a favourite's service type to the class name of the shop page that type opens.
 */
#include "MyFavModel.h"

#include "shell/Json.h"

MyFavModel MyFavModel::fromJson(const QJsonValue &object)
{
    MyFavModel favourite;
    favourite.shop_addr = Json::text(object, QStringLiteral("shop_addr"));
    favourite.gps_lat = Json::text(object, QStringLiteral("gps_lat"));
    favourite.gps_lon = Json::text(object, QStringLiteral("gps_lon"));
    favourite.shop_id = Json::text(object, QStringLiteral("shop_id"));
    favourite.shop_name = Json::text(object, QStringLiteral("shop_name"));
    favourite.shop_tel = Json::text(object, QStringLiteral("shop_tel"));
    favourite.shop_logo = Json::text(object, QStringLiteral("shop_logo"));
    favourite.type = Json::text(object, QStringLiteral("type"));
    return favourite;
}

QString MyFavModel::shopPageFor(const QString &type)
{
    // Matches are exact and case-sensitive, so "Xiche" or an empty type falls through to the empty
    // name.
    if (type == QLatin1String("baoyang"))
        return QStringLiteral("DetailCareViewController");
    if (type == QLatin1String("xiche"))
        return QStringLiteral("DetailWashController");
    if (type == QLatin1String("nianshen"))
        return QStringLiteral("DetailAnnually");
    if (type == QLatin1String("weiqi"))
        return QStringLiteral("DetailWeiqiVC");
    return QString();
}
