#include "CareModel.h"

#include "shell/Json.h"

#include <QRegularExpression>

CareModel CareModel::modelWithDict(const QJsonObject &dict)
{
    CareModel model;
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it)
        model.setValueForKey(it.key(), it.value());
    return model;
}

void CareModel::setValueForKey(const QString &key, const QJsonValue &value)
{
    QString *const field = key == QLatin1String("shop_name")      ? &shop_name
                           : key == QLatin1String("shop_addr")    ? &shop_addr
                           : key == QLatin1String("shop_desc")    ? &shop_desc
                           : key == QLatin1String("shop_id")      ? &shop_id
                           : key == QLatin1String("shop_tel")     ? &shop_tel
                           : key == QLatin1String("shop_logo")    ? &shop_logo
                           : key == QLatin1String("shop_star")    ? &shop_star
                           : key == QLatin1String("server_time")  ? &server_time
                           : key == QLatin1String("gps_lat")      ? &gps_lat
                           : key == QLatin1String("gps_lon")      ? &gps_lon
                           : key == QLatin1String("distance_str") ? &distance_str
                           : key == QLatin1String("location")     ? &location
                                                                  : nullptr;
    if (field)
        *field = Json::text(value);
}

double CareModel::rating() const
{
    return Json::number(QJsonValue(shop_star));
}

QString CareModel::distanceText() const
{
    // A text that starts with a number saying zero ("0", "0km", "0.0 km") is no distance; any
    // other text, "0.8km" included, is the server's own and shown as it is.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)"));
    const QString text = distance_str.trimmed();
    if (text.isEmpty())
        return QStringLiteral(" ");
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (match.hasMatch() && match.captured(1).toDouble() == 0.0)
        return QStringLiteral(" ");
    return distance_str;
}

QString CareModel::countText() const
{
    return QStringLiteral("已保养%1辆").arg(server_time);
}
