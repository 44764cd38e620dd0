/*
 * Reads a shop_index reply into a ShopIndexReply, whose accepted flag stays false and whose
 * packages and car stay empty unless the shop model is filled.
 */
#include "ShopIndexReply.h"

#include "shell/ApiReply.h"
#include "shell/Json.h"

ShopIndexReply ShopIndexReply::read(const QJsonValue &value)
{
    ShopIndexReply shop;
    const ApiReply reply(value);
    if (!reply.isObject() || !reply.data().isObject())
        return shop;
    const QJsonObject data = reply.data().toObject();
    shop.model.setValuesForKeysWithDictionary(data);
    shop.model.setValuesForKeysWithDictionary(Json::object(data, QStringLiteral("shop_info")));
    // The packages and the car are read only once a shop was found, so a rejected reply carries
    // none of them.
    if (shop.model.isEmpty())
        return shop;
    shop.accepted = true;
    shop.jiyouList = Json::array(data, QStringLiteral("jiyou_list"));
    const QJsonObject car = Json::object(data, QStringLiteral("car_info"));
    shop.car_id = Json::text(car, QStringLiteral("car_id"));
    shop.car_no = Json::text(car, QStringLiteral("car_no"));
    return shop;
}
