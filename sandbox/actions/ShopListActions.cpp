// The five service shop lists: the shops of a city offering one service, nearest first when
// the app sends its position, ten to a page ("p" from 1), narrowed to one area by "area_id"
// ("0" or none: the whole city); each reply carries the city's areas for the filter menu.

#include "ActionRegistry.h"
#include "SandboxState.h"
#include "ShopCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {

// Shops per page: page p starts at index (p - 1) * 10, so p = 2 covers indexes 10 to 19.
constexpr int PageSize = 10;

// Ties one action name to the key its reply list goes under and to the shop field that must be "1"
// for a shop to be listed.
struct ServiceList
{
    const char *action;
    const char *listKey;
    const char *serviceFlag;
};

const ServiceList Lists[] = {
    {"get_baoyang_list", "baoyang_list", "is_baoyang"},
    {"get_weixiu_list", "weixiu_list", "is_weixiu"},
    {"get_xiche_list", "xiche_list", "is_xiche"},
    {"get_weiqi_list", "weiqi_list", "is_weiqi"},
    {"get_nianshen_list", "nianshen_list", "is_nianshen"},
};

SandboxReply shopList(const ServiceList &list, const SandboxRequest &request, SandboxState &state)
{
    const QString cityId = request.param(QStringLiteral("city_id")).trimmed();
    const QString areaId = request.param(QStringLiteral("area_id")).trimmed();
    bool pageOk = false;
    // "p" must parse as an integer of at least 1; a missing or non-numeric value fails before any
    // shop is read.
    const int page = request.param(QStringLiteral("p")).toInt(&pageOk);
    if (!pageOk || page < 1)
        return fail(1, QStringLiteral("页码错误"));

    double lat = 0;
    double lon = 0;
    // Without a position every shop gets distance 0 and an empty "distance_str", so the stable
    // sort below keeps catalogue order.
    const bool located = ShopCatalogue::position(request, &lat, &lon);
    QList<QPair<double, QJsonObject>> matching;
    for (const QJsonValue &value : ShopCatalogue::shops(state)) {
        QJsonObject shop = value.toObject();
        if (shop.value(QLatin1String("city_id")).toString() != cityId
            || shop.value(QLatin1String(list.serviceFlag)).toString() != QLatin1String("1"))
            continue;
        if (!areaId.isEmpty() && areaId != QLatin1String("0")
            && shop.value(QLatin1String("area_id")).toString() != areaId)
            continue;
        const double km = located ? ShopCatalogue::distanceKm(shop, lat, lon) : 0;
        shop.insert(QStringLiteral("distance_str"), located ? ShopCatalogue::distanceText(km) : QString());
        shop.insert(QStringLiteral("shop_logo"), ShopCatalogue::logoUrl(request, shop));
        matching.append({km, shop});
    }
    std::stable_sort(matching.begin(), matching.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    QJsonArray pageOfShops;
    // A page past the end gives an empty list, not an error; with 12 matches, p = 3 starts at
    // index 20 and appends nothing.
    for (qsizetype i = qsizetype(page - 1) * PageSize; i < matching.size() && pageOfShops.size() < PageSize; ++i)
        pageOfShops.append(matching.at(i).second);
    return ok(QJsonObject{{QStringLiteral("area_list"), ShopCatalogue::areas(state, cityId)},
                          {QLatin1String(list.listKey), pageOfShops}});
}

// Registers one action per entry of Lists. Each lambda holds a reference to its entry, which stays
// valid because Lists has static storage.
ActionGroup group([](ActionRegistry &registry) {
    for (const ServiceList &list : Lists)
        registry.add(QLatin1String(list.action), [&list](const SandboxRequest &request, SandboxState &state) {
            return shopList(list, request, state);
        });
});

} // namespace
