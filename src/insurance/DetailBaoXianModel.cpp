/*
 * Fills and reads the order model. fill copies each of the eight string keys the given object has,
 * so absent keys keep earlier values. status parses baoxian_status as an integer, and statusView
 * maps it to the status row's amount, button title and enabled flag.
 */
#include "DetailBaoXianModel.h"

#include "shell/Json.h"

void DetailBaoXianModel::fill(const QJsonValue &object)
{
    const std::pair<const char *, QString *> fields[] = {
        {"car_no", &car_no},
        {"order_sn", &order_sn},
        {"kuaidi_gongsi", &kuaidi_gongsi},
        {"kuaidi_sn", &kuaidi_sn},
        {"shifu_price", &shifu_price},
        {"baoxian_status", &baoxian_status},
        {"baoxian_status_str", &baoxian_status_str},
        {"select_fan", &select_fan},
    };
    for (const auto &[key, field] : fields)
        if (Json::has(object, QLatin1String(key)))
            *field = Json::text(object, QLatin1String(key));
}

int DetailBaoXianModel::status() const
{
    return int(Json::integer(QJsonValue(baoxian_status)));
}

DetailBaoXianModel::StatusView DetailBaoXianModel::statusView() const
{
    // Statuses 2, 3 and 5 to 8 show this, e.g. shifu_price "2377.00" gives "¥2377.00"; statuses 1
    // and 4 put a status text in the amount's place.
    const QString price = QStringLiteral("¥%1").arg(shifu_price);
    switch (status()) {
    case 1:
        return {true, QStringLiteral("询价中..."), QStringLiteral("正在询价"), false};
    case 2:
    case 3:
        return {true, price, QStringLiteral("立即支付"), true};
    case 4:
        return {true, QStringLiteral("询价失败"), QStringLiteral("询价失败"), false};
    case 5:
        return {true, price, QStringLiteral("支付成功,请上传照片"), true};
    case 6:
        return {true, price, QStringLiteral("已上传照片"), false};
    case 7:
        return {true, price, QStringLiteral("快递发送中"), false};
    case 8:
        return {true, price, QStringLiteral("完成"), false};
    default:
        return {};
    }
}
