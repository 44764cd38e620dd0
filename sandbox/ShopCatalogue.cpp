/*
 * Reads the partner shops, city areas, oil-change packages and wash items out of the seed data
 * held by SandboxState, and derives shop distances and logo URLs for the actions. Every lookup
 * rebuilds its array from the seed and scans it in order, and a miss gives an empty object that
 * callers test with isEmpty(). For distances, position parses the request's coordinates,
 * distanceKm measures from them to a shop, and distanceText formats the result.
 */
#include "ShopCatalogue.h"

#include "SandboxRequest.h"
#include "SandboxState.h"

#include <algorithm>
#include <cmath>

QJsonArray ShopCatalogue::shops(SandboxState &state)
{
    // Home shops come first, so when an id appears in both seeds, find returns the home page's
    // entry.
    QJsonArray all = state.seed(QStringLiteral("home")).toObject().value(QLatin1String("shops")).toArray();
    for (const QJsonValue &shop : state.seed(QStringLiteral("shops")).toObject().value(QLatin1String("shops")).toArray())
        all.append(shop);
    return all;
}

QJsonObject ShopCatalogue::find(SandboxState &state, const QString &shopId)
{
    for (const QJsonValue &value : shops(state)) {
        const QJsonObject shop = value.toObject();
        // The comparison is on strings, so a shop_id stored as a JSON number reads as an empty
        // string and never matches.
        if (shop.value(QLatin1String("shop_id")).toString() == shopId)
            return shop;
    }
    return {};
}

QJsonArray ShopCatalogue::areas(SandboxState &state, const QString &cityId)
{
    // A city with no entry in the areas object yields an empty array rather than an error.
    return state.seed(QStringLiteral("shops")).toObject().value(QLatin1String("areas")).toObject().value(cityId).toArray();
}

bool ShopCatalogue::position(const SandboxRequest &request, double *lat, double *lon)
{
    bool latOk = false;
    bool lonOk = false;
    *lat = request.param(QStringLiteral("lat")).toDouble(&latOk);
    *lon = request.param(QStringLiteral("lon")).toDouble(&lonOk);
    return latOk && lonOk;
}

double ShopCatalogue::distanceKm(const QJsonObject &shop, double lat, double lon)
{
    // Coordinates are read as JSON strings; a numeric or missing gps_lat or gps_lon counts as 0.
    const double shopLat = shop.value(QLatin1String("gps_lat")).toString().toDouble();
    const double shopLon = shop.value(QLatin1String("gps_lon")).toString().toDouble();
    constexpr double Radians = M_PI / 180.0;
    const double dLat = (shopLat - lat) * Radians;
    const double dLon = (shopLon - lon) * Radians;
    // Haversine formula on a sphere of radius 6371 km. Example: a shop 0.01 degrees of latitude
    // away gives about 1.11 km.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(lat * Radians) * std::cos(shopLat * Radians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // The min clamps h, so rounding error can never push asin's argument past 1.
    return 2 * 6371.0 * std::asin(std::sqrt(std::min(1.0, h)));
}

QString ShopCatalogue::distanceText(double km)
{
    // Example: 0.85 km gives "850m", while 3.24 km gives "3.2km" with one decimal.
    if (km < 1.0)
        return QStringLiteral("%1m").arg(qRound(km * 1000));
    return QStringLiteral("%1km").arg(km, 0, 'f', 1);
}

QString ShopCatalogue::logoUrl(const SandboxRequest &request, const QJsonObject &shop)
{
    return request.baseUrl + QStringLiteral("/static/home/") + shop.value(QLatin1String("shop_logo")).toString();
}

namespace {
QJsonObject entryWith(const QJsonArray &entries, const char *key, const QString &id)
{
    for (const QJsonValue &entry : entries)
        if (!id.isEmpty() && entry.toObject().value(QLatin1String(key)).toString() == id)
            return entry.toObject();
    return {};
}
} // namespace

QJsonArray ShopCatalogue::packages(SandboxState &state)
{
    return state.seed(QStringLiteral("packages")).toArray();
}

QJsonObject ShopCatalogue::package(SandboxState &state, const QString &jiyouId)
{
    return entryWith(packages(state), "jiyou_id", jiyouId);
}

QJsonArray ShopCatalogue::washItems(SandboxState &state)
{
    return state.seed(QStringLiteral("wash_items")).toArray();
}

QJsonObject ShopCatalogue::washItem(SandboxState &state, const QString &xcId)
{
    return entryWith(washItems(state), "xc_id", xcId);
}

bool ShopCatalogue::offers(const QJsonObject &shop, const QString &service)
{
    // Builds the flag key from the service, e.g. "xiche" becomes "is_xiche". Only the string "1"
    // counts, so a numeric 1 or an empty shop object gives false.
    return shop.value(QStringLiteral("is_") + service).toString() == QLatin1String("1");
}
