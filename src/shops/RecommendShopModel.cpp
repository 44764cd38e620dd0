/*
 * Fills a RecommendShopModel from a JSON object one key at a time through setValueForKey(). That
 * method matches the key against the known field names and stores the value as text, except
 * shop_star, which is stored as a number. Keys without a field are passed over silently, and a
 * field whose key is missing keeps its default.
 */
#include "RecommendShopModel.h"

#include "shell/Json.h"

RecommendShopModel RecommendShopModel::modelWithDict(const QJsonObject &dict)
{
    RecommendShopModel model;
    // A key appears only once in a QJsonObject, so no field is written twice.
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it)
        model.setValueForKey(it.key(), it.value());
    return model;
}

const QStringList &RecommendShopModel::homeListKeys()
{
    // Built on the first call and shared after it. It holds fifteen keys and leaves out city_id,
    // which setValueForKey() still accepts.
    static const QStringList keys{
        QStringLiteral("shop_logo"),   QStringLiteral("shop_name"),   QStringLiteral("shop_addr"),
        QStringLiteral("distance_str"), QStringLiteral("shop_star"),  QStringLiteral("gps_lat"),
        QStringLiteral("gps_lon"),     QStringLiteral("shop_id"),     QStringLiteral("server_time"),
        QStringLiteral("is_baoyang"),  QStringLiteral("is_nianshen"), QStringLiteral("is_shenhe"),
        QStringLiteral("is_weiqi"),    QStringLiteral("is_weixiu"),   QStringLiteral("is_xiche")};
    return keys;
}

void RecommendShopModel::setValueForKey(const QString &key, const QJsonValue &value)
{
    // shop_star is the only numeric field, so it is handled before the chain below, which yields
    // only string fields.
    if (key == QLatin1String("shop_star")) {
        shop_star = Json::number(value);
        return;
    }
    // Maps the key to the address of its field, with exact and case-sensitive matches; a key that
    // matches nothing gives nullptr and is dropped.
    QString *const field = key == QLatin1String("shop_logo")      ? &shop_logo
                           : key == QLatin1String("shop_name")    ? &shop_name
                           : key == QLatin1String("shop_addr")    ? &shop_addr
                           : key == QLatin1String("distance_str") ? &distance_str
                           : key == QLatin1String("gps_lat")      ? &gps_lat
                           : key == QLatin1String("gps_lon")      ? &gps_lon
                           : key == QLatin1String("shop_id")      ? &shop_id
                           : key == QLatin1String("server_time")  ? &server_time
                           : key == QLatin1String("is_baoyang")   ? &is_baoyang
                           : key == QLatin1String("is_nianshen")  ? &is_nianshen
                           : key == QLatin1String("is_shenhe")    ? &is_shenhe
                           : key == QLatin1String("is_weiqi")     ? &is_weiqi
                           : key == QLatin1String("is_weixiu")    ? &is_weixiu
                           : key == QLatin1String("is_xiche")     ? &is_xiche
                           : key == QLatin1String("city_id")      ? &city_id
                                                                  : nullptr;
    if (field)
        *field = Json::text(value);
}
