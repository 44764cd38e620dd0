// Requests of the shop pages: a shop with its pictures, description, services, oil-change
// packages and wash items (the catalogue's, data/packages.json and data/wash_items.json)
// ("shop_index"), and marking a shop as a favourite or no longer
// ("set_shop_fav", "quxiao_shop_fav"). Favourites are kept per user in the table
// "favourites" as {"phone", "shop_id", "type"}: one record per user and shop, whose "type"
// says which shop page the favourites list reopens.

#include "ActionRegistry.h"
#include "SandboxState.h"
#include "ShopCatalogue.h"
#include "UserCars.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

const QString Favourites = QStringLiteral("favourites");
constexpr int ShopPictureCount = 6;

// The service types a favourite may carry.
bool isServiceType(const QString &type)
{
    static const QStringList types{QStringLiteral("xiche"), QStringLiteral("baoyang"), QStringLiteral("weixiu"),
                                   QStringLiteral("weiqi"), QStringLiteral("nianshen")};
    return types.contains(type);
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toVariant().toString();
}

int favouriteIndex(SandboxState &state, const QString &phone, const QString &shopId)
{
    const QJsonArray &favourites = state.table(Favourites);
    for (int i = 0; i < favourites.size(); ++i) {
        const QJsonObject favourite = favourites.at(i).toObject();
        if (text(favourite, "phone") == phone && text(favourite, "shop_id") == shopId)
            return i;
    }
    return -1;
}

// Three or four pictures per shop, taken in turn from the sandbox's shop photos.
QJsonArray pictures(const SandboxRequest &request, int number)
{
    QJsonArray urls;
    const int count = 3 + number % 2;
    for (int i = 0; i < count; ++i)
        urls.append(QStringLiteral("%1/static/shops/shop%2.svg")
                        .arg(request.baseUrl)
                        .arg((number + 2 * i) % ShopPictureCount + 1));
    return urls;
}

// The wash items of a washing shop as the shop page reads them: the catalogue's items (their
// ids are what a wash order names) with their name and price under the page's keys, and the
// price before the discount where there is one.
QJsonArray washItems(SandboxState &state)
{
    QJsonArray list;
    for (const QJsonValue &value : ShopCatalogue::washItems(state)) {
        QJsonObject item = value.toObject();
        const QString price = text(item, "xiche_price");
        item.insert(QStringLiteral("xc_name"), item.value(QLatin1String("xiche_name")));
        item.insert(QStringLiteral("xc_price"), price);
        item.insert(QStringLiteral("originprice"), price.toDouble() < 50 ? QStringLiteral("%1").arg(qRound(price.toDouble() * 1.2))
                                                                         : QStringLiteral("0"));
        list.append(item);
    }
    return list;
}

QString description(const QJsonObject &shop)
{
    QString desc = text(shop, "shop_desc");
    if (desc.isEmpty())
        desc = QStringLiteral("%1位于%2，营业时间8:00-20:00，欢迎预约。").arg(text(shop, "shop_name"), text(shop, "shop_addr"));
    QStringList services;
    const QList<QPair<const char *, const char *>> offered{
        {"is_baoyang", "保养"}, {"is_xiche", "洗车"}, {"is_weixiu", "维修"}, {"is_weiqi", "尾气处理"}, {"is_nianshen", "年审代办"}};
    for (const auto &service : offered)
        if (text(shop, service.first) == QLatin1String("1"))
            services.append(QString::fromUtf8(service.second));
    if (!services.isEmpty())
        desc += QStringLiteral("本店提供%1服务，技师均持证上岗，原厂配件，明码标价。").arg(services.join(QStringLiteral("、")));
    return desc;
}

SandboxReply shopIndex(const SandboxRequest &request, SandboxState &state)
{
    const QString shopId = request.param(QStringLiteral("shop_id")).trimmed();
    QJsonObject shop = ShopCatalogue::find(state, shopId);
    if (shopId.isEmpty() || shop.isEmpty())
        return fail(1, QStringLiteral("店铺不存在"));
    const int number = shopId.toInt();
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));

    shop.insert(QStringLiteral("shop_logo"), ShopCatalogue::logoUrl(request, shop));
    shop.insert(QStringLiteral("shop_desc"), description(shop));
    shop.insert(QStringLiteral("shop_img_list"), pictures(request, number));
    double lat = 0;
    double lon = 0;
    if (ShopCatalogue::position(request, &lat, &lon))
        shop.insert(QStringLiteral("distance"), ShopCatalogue::distanceText(ShopCatalogue::distanceKm(shop, lat, lon)));

    QJsonObject data{{QStringLiteral("shop_info"), shop},
                     {QStringLiteral("is_fav"), user && favouriteIndex(state, user->phone, shopId) >= 0 ? 1 : 0}};
    if (text(shop, "is_baoyang") == QLatin1String("1"))
        data.insert(QStringLiteral("jiyou_list"), ShopCatalogue::packages(state));
    if (text(shop, "is_xiche") == QLatin1String("1"))
        data.insert(QStringLiteral("xiche_list"), washItems(state));
    const QJsonObject car = UserCars::defaultCar(user, state);
    if (!car.isEmpty())
        data.insert(QStringLiteral("car_info"), QJsonObject{{QStringLiteral("car_id"), car.value(QLatin1String("car_id"))},
                                                            {QStringLiteral("car_no"), car.value(QLatin1String("car_no"))}});
    return ok(data);
}

SandboxReply setShopFav(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const QString shopId = request.param(QStringLiteral("shop_id")).trimmed();
    const QString type = request.param(QStringLiteral("type")).trimmed();
    if (ShopCatalogue::find(state, shopId).isEmpty())
        return fail(1, QStringLiteral("店铺不存在"));
    if (!isServiceType(type))
        return fail(1, QStringLiteral("服务类型错误"));
    const QJsonObject record{{QStringLiteral("phone"), user->phone},
                             {QStringLiteral("shop_id"), shopId},
                             {QStringLiteral("type"), type}};
    QJsonArray &favourites = state.table(Favourites);
    // Marked again from another page: the latest page's type is the one reopened.
    const int existing = favouriteIndex(state, user->phone, shopId);
    if (existing >= 0)
        favourites.replace(existing, record);
    else
        favourites.append(record);
    return ok(QString(), QStringLiteral("收藏成功"));
}

SandboxReply quxiaoShopFav(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const QString shopId = request.param(QStringLiteral("shop_id")).trimmed();
    QJsonArray &favourites = state.table(Favourites);
    for (int index = favouriteIndex(state, user->phone, shopId); index >= 0;
         index = favouriteIndex(state, user->phone, shopId))
        favourites.removeAt(index);
    return ok(QString(), QStringLiteral("已取消收藏"));
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("shop_index"), shopIndex);
    registry.add(QStringLiteral("set_shop_fav"), setShopFav);
    registry.add(QStringLiteral("quxiao_shop_fav"), quxiaoShopFav);
});

} // namespace
