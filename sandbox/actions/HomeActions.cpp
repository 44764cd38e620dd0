// Requests of the home page and the city choice: the home data (nearby shops, banners, the
// user's phone and car), a city's id by name, the list of cities and the user's default city.

#include "ActionRegistry.h"
#include "SandboxState.h"
#include "ShopCatalogue.h"
#include "UserCars.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace {

// The shops nearest to the position first, each with its distance from it and its logo URL.
QJsonArray nearbyShops(const SandboxRequest &request, const QJsonObject &home)
{
    // If the request gives no position, every shop gets distance 0. The stable sort then keeps the
    // order of the home seed.
    double lat = 0;
    double lon = 0;
    const bool located = ShopCatalogue::position(request, &lat, &lon);
    QList<QPair<double, QJsonObject>> shops;
    for (const QJsonValue &value : home.value(QLatin1String("shops")).toArray()) {
        QJsonObject shop = value.toObject();
        const double km = located ? ShopCatalogue::distanceKm(shop, lat, lon) : 0;
        // The distance text is set on every shop, including the 0 km used when there is no
        // position.
        shop.insert(QStringLiteral("distance_str"), ShopCatalogue::distanceText(km));
        shop.insert(QStringLiteral("shop_logo"), ShopCatalogue::logoUrl(request, shop));
        shops.append({km, shop});
    }
    // The sort is stable, so shops at equal distances keep their order in the seed.
    std::stable_sort(shops.begin(), shops.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonArray list;
    for (const auto &shop : std::as_const(shops))
        list.append(shop.second);
    return list;
}

// The home data are built the same way for a visitor as for a logged-in user. The user is an empty
// string, and defaultCar is passed a null user.
SandboxReply indexData(const SandboxRequest &request, SandboxState &state)
{
    const QJsonObject home = state.seed(QStringLiteral("home")).toObject();
    const QString token = request.param(QStringLiteral("token"));
    const SandboxUser *user = state.userForToken(token);

    QJsonArray banners;
    // Each banner entry in the seed is a file name, served from the base URL under /static/home/.
    for (const QJsonValue &name : home.value(QLatin1String("banners")).toArray())
        banners.append(QJsonObject{{QStringLiteral("hdp_img"),
                                    request.baseUrl + QStringLiteral("/static/home/") + name.toString()}});
    const QJsonObject data{{QStringLiteral("fujin_shop_list"), nearbyShops(request, home)},
                           {QStringLiteral("hdp_list"), banners},
                           {QStringLiteral("user"), user ? user->phone : QString()},
                           {QStringLiteral("car_info"), UserCars::defaultCar(user, state)}};
    // A token that opens no session (expired, or from another server) ends the app's session;
    // the home data of a visitor come with it all the same.
    if (!user && !token.trimmed().isEmpty())
        return SandboxReply::envelope(1, QStringLiteral("登录已失效，请重新登录"), data);
    return ok(data);
}

// Matches by name or by id, each only if given. The first match in province order is returned. The
// result is an empty object when nothing matches or both are empty, and callers read that as "not
// found".
QJsonObject cityNamed(SandboxState &state, const QString &name, const QString &id = QString())
{
    for (const QJsonValue &province : state.table(QStringLiteral("cities")))
        for (const QJsonValue &city : province.toObject().value(QLatin1String("city_list")).toArray()) {
            const QJsonObject entry = city.toObject();
            if ((!name.isEmpty() && entry.value(QLatin1String("city_name")).toString() == name)
                || (!id.isEmpty() && entry.value(QLatin1String("id")).toString() == id))
                return entry;
        }
    return {};
}

SandboxReply getCityId(const SandboxRequest &request, SandboxState &state)
{
    // The name is trimmed, so " 北京 " finds the same city as "北京".
    const QJsonObject city = cityNamed(state, request.param(QStringLiteral("city_name")).trimmed());
    if (city.isEmpty())
        return fail(1, QStringLiteral("该城市暂未开通服务"));
    return ok(QJsonObject{{QStringLiteral("id"), city.value(QLatin1String("id"))},
                          {QStringLiteral("city_name"), city.value(QLatin1String("city_name"))}});
}

SandboxReply getCityList(const SandboxRequest &, SandboxState &state)
{
    // Returns the whole table, provinces with their city_list arrays, as it is stored.
    return ok(state.table(QStringLiteral("cities")));
}

SandboxReply setDefaultCity(const SandboxRequest &request, SandboxState &state)
{
    // A non-const pointer, because the chosen city is written into the user's extra fields.
    SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const QString cityId = request.param(QStringLiteral("city_id"));
    // The id is checked against the cities table first, so only a listed city can be stored.
    if (cityNamed(state, QString(), cityId).isEmpty())
        return fail(1, QStringLiteral("城市不存在"));
    user->extra.insert(QStringLiteral("city_id"), cityId);
    return ok(QString(), QStringLiteral("设置成功"));
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("index_data"), indexData);
    registry.add(QStringLiteral("get_city_id"), getCityId);
    registry.add(QStringLiteral("get_city_list"), getCityList);
    registry.add(QStringLiteral("set_default_city"), setDefaultCity);
});

} // namespace
