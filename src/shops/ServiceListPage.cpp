/*
 * Reads one list reply into a ServiceListPage. Areas come from data's area_list, and shops are
 * built with CareModel::modelWithDict from the array under the caller's key.
 */
#include "ServiceListPage.h"

#include "shell/ApiReply.h"
#include "shell/Json.h"

#include <QJsonArray>

ServiceListPage ServiceListPage::read(const ApiReply &reply, const QString &listKey)
{
    ServiceListPage page;
    if (!reply.isObject())
        return page;
    page.parsed = true;
    const QJsonValue data = reply.data();
    page.isPage = Json::value(data, listKey).isArray();
    for (const QJsonValue &area : Json::array(data, QStringLiteral("area_list"))) {
        const QString id = Json::text(area, QStringLiteral("id"));
        const QString name = Json::text(area, QStringLiteral("county_name"));
        if (id.isEmpty() || name.isEmpty())
            continue;
        page.areaIds.append(id);
        page.areaNames.append(name);
    }
    const QJsonArray list = Json::array(data, listKey);
    // The reservation is only an upper bound: entries that are not objects are skipped, so shops
    // can end up shorter than list.
    page.shops.reserve(list.size());
    for (const QJsonValue &shop : list)
        if (shop.isObject())
            page.shops.append(CareModel::modelWithDict(shop.toObject()));
    return page;
}
