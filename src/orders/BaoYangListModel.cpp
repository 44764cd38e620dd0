/*
 * Builds a maintenance order record by copying eight text fields from the order JSON.
 */
#include "BaoYangListModel.h"

#include "OrderFields.h"
#include "shell/Json.h"

BaoYangListModel BaoYangListModel::fromJson(const QJsonValue &order)
{
    // The order's own fields and those of its "car_info" and "shop_info" objects are read as one
    // object, so each key may come from any of them.
    const QJsonObject fields = OrderFields::merged(order, {QStringLiteral("car_info"), QStringLiteral("shop_info")});
    BaoYangListModel model;
    model.order_sn = Json::text(fields, QStringLiteral("order_sn"));
    model.order_id = Json::text(fields, QStringLiteral("order_id"));
    model.distance = Json::text(fields, QStringLiteral("distance"));
    model.shop_tel = Json::text(fields, QStringLiteral("shop_tel"));
    model.shop_name = Json::text(fields, QStringLiteral("shop_name"));
    model.baoyang_status_str = Json::text(fields, QStringLiteral("baoyang_status_str"));
    model.add_time_str = Json::text(fields, QStringLiteral("add_time_str"));
    model.car_no = Json::text(fields, QStringLiteral("car_no"));
    return model;
}
