// Favourites, vouchers, the maintenance booking's order information and the placing of
// every kind of order.
//
// Favourites are the "favourites" table ({"phone", "shop_id", "type"}, seeded from
// data/favourites.json; the shop pages add and remove them). Vouchers are the "vouchers"
// table ({"phone", "djq_id", "djq_name", "djq_price", "car_no", "djq_youxiaoqi_str",
// "expired_time", "is_used"}). Orders are kept by SandboxOrders; a repair order's bill photo
// in "bill_photos".

#include "ActionRegistry.h"
#include "SandboxOrders.h"
#include "SandboxPages.h"
#include "SandboxState.h"
#include "ShopCatalogue.h"
#include "UserCars.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The success message of every placed order, sent in the envelope and, for emissions orders,
// inside "data" as well.
const QString Placed = QStringLiteral("下单成功");

QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Ids and prices may be seeded as numbers or strings. A double is truncated to an integer, so
    // 12.0 gives "12" and 9.9 gives "9". Anything else goes through toString, so null or an object
    // gives an empty string.
    return value.isDouble() ? QString::number(qint64(value.toDouble())) : value.toString();
}

bool ownedBy(const QJsonValue &record, const SandboxUser &user)
{
    // Ownership means the record's "phone", read as a string, equals the user's phone.
    return record.toObject().value(QLatin1String("phone")).toString() == user.phone;
}

QList<QJsonObject> cars(SandboxState &state, const SandboxUser &user)
{
    QList<QJsonObject> result;
    for (const QJsonValue &car : state.table(QStringLiteral("cars")))
        if (ownedBy(car, user))
            result.append(car.toObject());
    return result;
}

QJsonObject carOf(SandboxState &state, const SandboxUser &user, const QString &carId)
{
    // Only the user's own cars are searched, so another owner's car id yields an empty object.
    for (const QJsonObject &car : cars(state, user))
        if (text(car, "car_id") == carId)
            return car;
    return {};
}

bool isUsed(const QJsonObject &voucher)
{
    // Through text, both the string "1" and the number 1 mark a voucher as used.
    return text(voucher, "is_used") == QLatin1String("1");
}

// A voucher as the lists show it (without its owner).
QJsonObject shownVoucher(QJsonObject voucher)
{
    // The voucher is taken by value, so removing the owner here leaves the table's record
    // untouched.
    voucher.remove(QStringLiteral("phone"));
    return voucher;
}

QList<QJsonObject> vouchers(SandboxState &state, const SandboxUser &user, bool unusedOnly)
{
    QList<QJsonObject> result;
    for (const QJsonValue &value : state.table(QStringLiteral("vouchers"))) {
        const QJsonObject voucher = value.toObject();
        // With unusedOnly false, used vouchers are listed as well.
        if (ownedBy(voucher, user) && !(unusedOnly && isUsed(voucher)))
            result.append(shownVoucher(voucher));
    }
    return result;
}

SandboxReply getShopFav(const SandboxRequest &request, SandboxState &state)
{
    // The request's "token" must belong to a live session; without one the list is refused rather
    // than left empty.
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    QList<QJsonObject> favourites;
    for (const QJsonValue &value : state.table(QStringLiteral("favourites"))) {
        if (!ownedBy(value, *user))
            continue;
        const QJsonObject favourite = value.toObject();
        // A favourite whose shop is no longer in the catalogue is skipped silently, so it does not
        // fail the whole list.
        const QJsonObject shop = ShopCatalogue::find(state, text(favourite, "shop_id"));
        if (shop.isEmpty())
            continue;
        favourites.append({
            {QStringLiteral("shop_id"), text(shop, "shop_id")},
            {QStringLiteral("shop_name"), text(shop, "shop_name")},
            {QStringLiteral("shop_addr"), text(shop, "shop_addr")},
            {QStringLiteral("shop_tel"), text(shop, "shop_tel")},
            {QStringLiteral("shop_logo"), ShopCatalogue::logoUrl(request, shop)},
            {QStringLiteral("gps_lat"), text(shop, "gps_lat")},
            {QStringLiteral("gps_lon"), text(shop, "gps_lon")},
            {QStringLiteral("type"), text(favourite, "type")},
        });
    }
    QJsonArray page;
    // The full list is built first and then paged. A page SandboxPages::page rejects gives an
    // error, not an empty page.
    if (!SandboxPages::page(request, favourites, &page))
        return fail(1, QStringLiteral("页码错误"));
    return ok(page);
}

SandboxReply getDjqList(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    QJsonArray page;
    // Both used and unused vouchers are included here, unlike the booking's list.
    if (!SandboxPages::page(request, vouchers(state, *user, false), &page))
        return fail(1, QStringLiteral("页码错误"));
    return ok(page);
}

// The second server's maintenance vouchers: a bare array of the unused ones, [] for anyone
// without a session.
SandboxReply baoyangDjq(const SandboxRequest &request, SandboxState &state)
{
    QJsonArray list;
    // This endpoint takes the session token from "username", and any failure to find a session
    // simply leaves the array empty.
    if (const SandboxUser *user = state.userForToken(request.param(QStringLiteral("username"))))
        for (const QJsonObject &voucher : vouchers(state, *user, true))
            list.append(voucher);
    // Sent raw, without the usual ok/fail envelope.
    return SandboxReply::raw(QJsonDocument(list).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

// The booking's information: the car (with the VIP flag), the package, the unused vouchers
// and the one proposed first (the largest).
SandboxReply orderInfo(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    // When the user has no car, car_info carries empty strings and an is_vip of 0.
    const QJsonObject car = UserCars::defaultCar(user, state);
    QJsonArray list;
    QJsonObject best;
    // Starting at -1 lets a voucher worth 0, or one whose price fails to parse (counted as 0 by
    // value_or), still be chosen when it is the only one. Because the comparison is strict, the
    // first of equal prices wins. Example: prices of 10, 20 and 20 propose the first 20.
    qint64 bestCents = -1;
    for (const QJsonObject &voucher : vouchers(state, *user, true)) {
        list.append(voucher);
        const qint64 cents = SandboxOrders::cents(text(voucher, "djq_price")).value_or(0);
        if (cents > bestCents) {
            bestCents = cents;
            best = voucher;
        }
    }
    return ok(QJsonObject{
        {QStringLiteral("car_info"),
         QJsonObject{{QStringLiteral("car_id"), text(car, "car_id")},
                     {QStringLiteral("car_no"), text(car, "car_no")},
                     {QStringLiteral("is_vip"), car.value(QLatin1String("is_vip")).toInt()}}},
        {QStringLiteral("jiyou_info"), ShopCatalogue::package(state, request.param(QStringLiteral("jiyou_id")))},
        {QStringLiteral("djq_list"), list},
        {QStringLiteral("default_djq"), best},
    });
}

// What a refused order answers: the envelope, and for emissions orders the same inside "data".
SandboxReply refuse(const QString &type, const QString &msg)
{
    // An emissions refusal repeats code and msg inside data, matching the data that placed gives
    // emissions orders.
    if (type == QLatin1String("weiqi"))
        return fail(1, msg, QJsonObject{{QStringLiteral("code"), 1}, {QStringLiteral("msg"), msg}});
    return fail(1, msg);
}

SandboxReply placed(const QString &type, const QJsonObject &order)
{
    // The id goes out as text whether the order record holds it as a number or a string.
    const QString id = text(order, "order_id");
    if (type == QLatin1String("weiqi"))
        return ok(QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), Placed},
                              {QStringLiteral("order_id"), id}},
                  Placed);
    return ok(QJsonObject{{QStringLiteral("order_id"), id}}, Placed);
}

// The bill photo of a repair order, kept as uploaded in the table "bill_photos"
// ({"order_id", "phone", "width", "height", "jpeg": base64}), apart from the order records
// that the order lists send out.
void keepBillPhoto(SandboxState &state, const QJsonObject &order, const SandboxFile &photo, const QSize &size)
{
    // Called only after SandboxOrders::create, because the photo record copies the new order's
    // order_id and phone.
    state.table(QStringLiteral("bill_photos"))
        .append(QJsonObject{{QStringLiteral("order_id"), order.value(QLatin1String("order_id"))},
                            {QStringLiteral("phone"), order.value(QLatin1String("phone"))},
                            {QStringLiteral("width"), size.width()},
                            {QStringLiteral("height"), size.height()},
                            {QStringLiteral("jpeg"), QString::fromLatin1(photo.data.toBase64())}});
}

// The shop of an order, when it offers the service.
QJsonObject shopFor(SandboxState &state, const SandboxRequest &request, const QString &service)
{
    const QJsonObject shop = ShopCatalogue::find(state, request.param(QStringLiteral("shop_id")));
    // A missing shop is an empty object, for which offers returns false, so an unknown shop and
    // one without the service are refused alike.
    return ShopCatalogue::offers(shop, service) ? shop : QJsonObject();
}

SandboxReply placeBaoyang(const SandboxRequest &request, SandboxState &state, const SandboxUser &user)
{
    const QString type = QStringLiteral("baoyang");
    // The checks run in this order, so the first failing one decides the refusal message. The
    // voucher is looked at only once every required field is present.
    if (shopFor(state, request, type).isEmpty())
        return refuse(type, QStringLiteral("该店铺暂不提供保养服务"));
    const QJsonObject car = carOf(state, user, request.param(QStringLiteral("car_id")));
    if (car.isEmpty())
        return refuse(type, QStringLiteral("请选择您的车辆"));
    const QJsonObject package = ShopCatalogue::package(state, request.param(QStringLiteral("jiyou_id")));
    if (package.isEmpty())
        return refuse(type, QStringLiteral("请选择保养套餐"));
    if (request.param(QStringLiteral("chezhu_tel")).trimmed().isEmpty())
        return refuse(type, QStringLiteral("请填写联系方式"));
    if (request.param(QStringLiteral("yuyue_time")).trimmed().isEmpty())
        return refuse(type, QStringLiteral("请选择预约时间"));

    const QString voucherId = request.param(QStringLiteral("djq_id"));
    qint64 voucherCents = 0;
    int voucherIndex = -1;
    // A djq_id of "0" means no voucher is used; any other value, even an empty one, must name a
    // voucher.
    if (voucherId != QLatin1String("0")) {
        const QJsonArray &all = state.table(QStringLiteral("vouchers"));
        // The loop keeps the last matching index, so with duplicate ids the later voucher is the
        // one checked and consumed.
        for (int i = 0; i < all.size(); ++i)
            if (ownedBy(all.at(i), user) && text(all.at(i).toObject(), "djq_id") == voucherId)
                voucherIndex = i;
        // An unknown voucher, another user's voucher or one already used refuses the whole order.
        if (voucherIndex < 0 || isUsed(all.at(voucherIndex).toObject()))
            return refuse(type, QStringLiteral("代金券不可用"));
        voucherCents = SandboxOrders::cents(text(all.at(voucherIndex).toObject(), "djq_price")).value_or(0);
    }

    // The package less the voucher, never below 0, as the booking shows it ("实付"), for a VIP
    // car too.
    const qint64 packageCents = SandboxOrders::cents(text(package, "jiyou_price")).value_or(0);
    // Example: a packageCents of 39800 less a voucherCents of 5000 gives 34800, while a
    // voucherCents of 50000 gives 0.
    const qint64 price = qMax<qint64>(0, packageCents - voucherCents);
    const QJsonObject order = SandboxOrders::create(
        state, user, type, request.param(QStringLiteral("shop_id")), price,
        {{QStringLiteral("car_id"), text(car, "car_id")},
         {QStringLiteral("car_no"), text(car, "car_no")},
         {QStringLiteral("jiyou_id"), text(package, "jiyou_id")},
         {QStringLiteral("jiyou_name"), text(package, "jiyou_name")},
         {QStringLiteral("djq_id"), voucherId},
         {QStringLiteral("chezhu_tel"), request.param(QStringLiteral("chezhu_tel"))},
         {QStringLiteral("yuyue_time"), request.param(QStringLiteral("yuyue_time"))},
         {QStringLiteral("xingshi_licheng"), request.param(QStringLiteral("xingshi_licheng"))},
         {QStringLiteral("shengchan_time"), request.param(QStringLiteral("shengchan_time"))},
         {QStringLiteral("memo"), request.param(QStringLiteral("memo"))}});
    // The voucher is marked used only after the order exists, so a refused order leaves it
    // available.
    if (voucherIndex >= 0) {
        QJsonArray &all = state.table(QStringLiteral("vouchers"));
        QJsonObject voucher = all.at(voucherIndex).toObject();
        voucher.insert(QStringLiteral("is_used"), QStringLiteral("1"));
        all.replace(voucherIndex, voucher);
    }
    return placed(type, order);
}

SandboxReply orderInfoSubmit(const SandboxRequest &request, SandboxState &state)
{
    // The type is read before the session check, so even the login refusal takes the emissions
    // shape when type is "weiqi".
    const QString type = request.param(QStringLiteral("type"));
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return refuse(type, QStringLiteral("请先登录"));

    if (type == QLatin1String("baoyang"))
        return placeBaoyang(request, state, *user);

    if (type == QLatin1String("vip")) {
        // VIP is bought for the default car, or failing that the first car; the request cannot
        // choose another.
        const QJsonObject car = UserCars::defaultCar(user, state);
        if (car.isEmpty())
            return refuse(type, QStringLiteral("请先添加车辆"));
        // A membership is bought once per car.
        if (car.value(QLatin1String("is_vip")).toInt() == 1)
            return refuse(type, QStringLiteral("您的爱车已是VIP会员，无需重复购买"));
        constexpr qint64 VipPriceCents = 29900;
        // A VIP order has no shop, so its shop id is an empty string and the price is the fixed
        // constant above.
        return placed(type, SandboxOrders::create(state, *user, type, QString(), VipPriceCents,
                                                  {{QStringLiteral("car_id"), text(car, "car_id")},
                                                   {QStringLiteral("car_no"), text(car, "car_no")}}));
    }

    if (type == QLatin1String("weiqi") || type == QLatin1String("weixiu")) {
        if (shopFor(state, request, type).isEmpty())
            return refuse(type, QStringLiteral("该店铺暂不提供此项服务"));
        // A missing or unparseable amount gives nullopt. Zero and negative amounts are refused
        // too.
        const std::optional<qint64> price = SandboxOrders::cents(request.param(QStringLiteral("pay_price")));
        if (!price || *price <= 0)
            return refuse(type, QStringLiteral("请输入正确的金额"));
        // The order is for the user's car, as every order of a car service is.
        const QJsonObject car = UserCars::defaultCar(user, state);
        // Without a car these fields are empty strings, yet the order still goes through.
        QJsonObject fields{{QStringLiteral("car_id"), text(car, "car_id")}, {QStringLiteral("car_no"), text(car, "car_no")}};
        QImage bill;
        const SandboxFile *photo = request.file(QStringLiteral("weixiu_info_pic"));
        if (type == QLatin1String("weixiu")) {
            // The upload must start with the JPEG marker bytes FF D8 and also decode as JPEG. The
            // decoded image is kept only for its size. Emissions orders ignore any file sent.
            if (!photo || !photo->data.startsWith("\xFF\xD8") || !bill.loadFromData(photo->data, "JPEG"))
                return refuse(type, QStringLiteral("请上传账单照片"));
            // The order records only the photo's byte count; the photo itself goes to
            // "bill_photos" below.
            fields.insert(QStringLiteral("photo_bytes"), qint64(photo->data.size()));
        }
        const QJsonObject order = SandboxOrders::create(state, *user, type, request.param(QStringLiteral("shop_id")),
                                                        *price, fields);
        // photo is non-null here, since a repair order without a valid photo was refused above.
        if (type == QLatin1String("weixiu"))
            keepBillPhoto(state, order, *photo, bill.size());
        return placed(type, order);
    }

    if (type == QLatin1String("xiche")) {
        if (shopFor(state, request, type).isEmpty())
            return refuse(type, QStringLiteral("该店铺暂不提供洗车服务"));
        const QJsonObject item = ShopCatalogue::washItem(state, request.param(QStringLiteral("xc_id")));
        if (item.isEmpty())
            return refuse(type, QStringLiteral("请选择洗车项目"));
        // The car may be an empty object, in which case the order's car fields are empty strings.
        const QJsonObject car = UserCars::defaultCar(user, state);
        return placed(type, SandboxOrders::create(
                                state, *user, type, request.param(QStringLiteral("shop_id")),
                                SandboxOrders::cents(text(item, "xiche_price")).value_or(0),
                                {{QStringLiteral("xc_id"), text(item, "xc_id")},
                                 {QStringLiteral("xiche_name"), text(item, "xiche_name")},
                                 {QStringLiteral("car_id"), text(car, "car_id")},
                                 {QStringLiteral("car_no"), text(car, "car_no")}}));
    }
    // An empty or unknown type falls through to here.
    return refuse(type, QStringLiteral("订单类型错误"));
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("get_shop_fav"), getShopFav);
    registry.add(QStringLiteral("get_djq_list"), getDjqList);
    registry.add(QStringLiteral("baoyang_djq.get_djq_list"), baoyangDjq);
    registry.add(QStringLiteral("order_info"), orderInfo);
    registry.add(QStringLiteral("order_info_submit"), orderInfoSubmit);
});

} // namespace
