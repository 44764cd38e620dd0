/*
 * Builds insurance order records from order list JSON, and turns their stored status and rebate
 * values into the text the list shows.
 */
#include "BaoXianListModel.h"

#include "OrderFields.h"
#include "shell/Json.h"

#include <array>

QString BaoXianListModel::statusText(int status)
{
    // The table is read at status minus one, so status 5 gives "请上传照片"; statuses 2 and 3 share the
    // same text.
    static const std::array<const char *, 8> texts{"正在询价", "询价成功", "询价成功", "询价失败",
                                                   "请上传照片", "已上传照片", "快递发送中", "完成"};
    // Zero, negative values and anything above 8 give an empty string.
    if (status < 1 || status > int(texts.size()))
        return QString();
    return QString::fromUtf8(texts.at(std::size_t(status - 1)));
}

QString BaoXianListModel::statusText() const
{
    return statusText(int(Json::integer(QJsonValue(baoxian_status))));
}

QString BaoXianListModel::rebateText() const
{
    // Only the exact value "velmora" means no rebate; an empty or any other value reads as full
    // rebate.
    return select_fan == QLatin1String("velmora") ? QStringLiteral("不返利") : QStringLiteral("全返利");
}

BaoXianListModel BaoXianListModel::fromJson(const QJsonValue &order)
{
    // The order's own fields and those of its "car_info" and "shop_info" objects are read as one
    // object, so each key below may come from any of them.
    const QJsonObject fields = OrderFields::merged(order, {QStringLiteral("car_info"), QStringLiteral("shop_info")});
    BaoXianListModel model;
    model.gs_name = Json::text(fields, QStringLiteral("gs_name"));
    model.car_no = Json::text(fields, QStringLiteral("car_no"));
    model.baoxian_status = Json::text(fields, QStringLiteral("baoxian_status"));
    model.select_fan = Json::text(fields, QStringLiteral("select_fan"));
    model.order_id = Json::text(fields, QStringLiteral("order_id"));
    model.add_time_str = Json::text(fields, QStringLiteral("add_time_str"));
    return model;
}
