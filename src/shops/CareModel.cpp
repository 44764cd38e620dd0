#include "CareModel.h"

#include "shell/Json.h"

CareModel CareModel::modelWithDict(const QJsonObject &dict)
{
    CareModel model;
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it) {
        // A text is taken straight from the reply, without a copy of its value on the way (a
        // page holds a thousand shops).
        if (!it->isString())
            model.setValueForKey(it.key(), it.value());
        else if (QString *const field = model.fieldForKey(it.key()))
            *field = it->toString();
    }
    return model;
}

void CareModel::setValueForKey(const QString &key, const QJsonValue &value)
{
    if (QString *const field = fieldForKey(key))
        *field = Json::text(value);
}

QString *CareModel::fieldForKey(const QString &key)
{
    return key == QLatin1String("shop_name")      ? &shop_name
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
}

double CareModel::rating() const
{
    return Json::number(QJsonValue(shop_star));
}

namespace {
// Whether the text starts with a number that says zero: digits, perhaps a point and more
// digits, all of them 0 ("0", "0km", "0.0 km", ".0"). Read by hand, not by a pattern: a pattern
// is compiled the first time a list row asks, in the middle of showing the list.
bool startsWithZero(QStringView text)
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    bool digits = false;
    qsizetype at = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        if (text[at] != u'0')
            return false;
        digits = true;
    }
    if (at < text.size() && text[at] == u'.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at) {
            if (text[at] != u'0')
                return false;
            digits = true;
        }
    }
    return digits;
}
} // namespace

QString CareModel::distanceText() const
{
    // A text that starts with a number saying zero is no distance; any other text, "0.8km"
    // included, is the server's own and shown as it is.
    const QString text = distance_str.trimmed();
    if (text.isEmpty() || startsWithZero(text))
        return QStringLiteral(" ");
    return distance_str;
}

QString CareModel::countText() const
{
    return QStringLiteral("已保养%1辆").arg(server_time);
}
