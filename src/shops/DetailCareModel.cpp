/*
 * Fills a DetailCareModel from a JSON object key by key. Ten text keys go through a static table
 * of member pointers. shop_star, shop_img_list and xiche_list get their own conversions, and other
 * keys are ignored. A field whose key is absent keeps its value.
 */
#include "DetailCareModel.h"

#include "shell/Json.h"

#include <QHash>

namespace {
using TextField = QString DetailCareModel::*;

const QHash<QString, TextField> &textFields()
{
    // The table is built once, on the first call, and shared by all later calls.
    static const QHash<QString, TextField> fields{
        {QStringLiteral("is_fav"), &DetailCareModel::is_fav},
        {QStringLiteral("shop_addr"), &DetailCareModel::shop_addr},
        {QStringLiteral("gps_lat"), &DetailCareModel::gps_lat},
        {QStringLiteral("gps_lon"), &DetailCareModel::gps_lon},
        {QStringLiteral("shop_desc"), &DetailCareModel::shop_desc},
        {QStringLiteral("shop_id"), &DetailCareModel::shop_id},
        {QStringLiteral("shop_name"), &DetailCareModel::shop_name},
        {QStringLiteral("shop_tel"), &DetailCareModel::shop_tel},
        {QStringLiteral("server_time"), &DetailCareModel::server_time},
        {QStringLiteral("distance"), &DetailCareModel::distance},
    };
    return fields;
}
} // namespace

void DetailCareModel::setValuesForKeysWithDictionary(const QJsonObject &dict)
{
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it)
        setValueForKey(it.key(), it.value());
}

void DetailCareModel::setValueForKey(const QString &key, const QJsonValue &value)
{
    if (const auto field = textFields().constFind(key); field != textFields().constEnd()) {
        // Writes through the member pointer, so one line serves all ten text keys.
        this->*field.value() = Json::text(value);
    } else if (key == QLatin1String("shop_star")) {
        shop_star = Json::number(value);
    } else if (key == QLatin1String("shop_img_list")) {
        // A new list replaces the old one instead of adding to it.
        shop_img_list.clear();
        // Only picture addresses; anything else in the list would be an empty page.
        for (const QJsonValue &url : Json::array(value))
            if (!Json::text(url).isEmpty())
                shop_img_list.append(Json::text(url));
    } else if (key == QLatin1String("xiche_list")) {
        // Wash items are kept as raw JSON for the page to read.
        xiche_list = Json::array(value);
    }
}

bool DetailCareModel::isFavourite() const
{
    // The text is read through its integer value, and any non-zero value means favourite.
    return Json::integer(QJsonValue(is_fav)) != 0;
}
