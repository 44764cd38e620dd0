/*
 * Flattens a wash order and its three nested info objects into text fields, and derives the pay
 * button's state from the wash status.
 */
#include "WashListModel.h"

#include "OrderFields.h"
#include "shell/Json.h"

WashListModel::PayButton WashListModel::payButton() const
{
    // The status text is read as an integer: "1" gives an enabled "支付" button, "3" a shown but
    // disabled "已支付" button.
    switch (Json::integer(QJsonValue(xiche_status))) {
    case 1:
        return {true, QStringLiteral("支付"), true};
    case 3:
        return {true, QStringLiteral("已支付"), false};
    default:
        // Any other status offers nothing to pay.
        return {};
    }
}

WashListModel WashListModel::fromJson(const QJsonValue &order)
{
    // The order is merged with its "car_info", "shop_info" and "xiche_info" objects, so each key
    // below is looked up in the combined object.
    const QJsonObject fields = OrderFields::merged(
        order, {QStringLiteral("car_info"), QStringLiteral("shop_info"), QStringLiteral("xiche_info")});
    WashListModel model;
    model.order_id = Json::text(fields, QStringLiteral("order_id"));
    model.car_no = Json::text(fields, QStringLiteral("car_no"));
    model.xiche_name = Json::text(fields, QStringLiteral("xiche_name"));
    model.shop_name = Json::text(fields, QStringLiteral("shop_name"));
    model.shop_tel = Json::text(fields, QStringLiteral("shop_tel"));
    model.xiche_status = Json::text(fields, QStringLiteral("xiche_status"));
    model.shifu_price = Json::text(fields, QStringLiteral("shifu_price"));
    model.add_time_str = Json::text(fields, QStringLiteral("add_time_str"));
    return model;
}
