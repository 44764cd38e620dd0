// The user's orders: the order lists ("get_user_orders_list"), one order's detail
// ("get_user_orders_info", shaped per kind), and the steps the user takes on a maintenance
// order after paying it: confirming the shop's photos ("confirm_pic") and commenting
// ("baoyang_pinglun", which also takes the comment of a paid repair).
//
// Orders are SandboxOrders records. A paid maintenance order gets the shop's two photos once
// the photo delay (--photo-delay) has passed; this happens when the user's orders are next
// read, so a saved world goes on the same way after a restart.

#include "ActionRegistry.h"
#include "SandboxOrders.h"
#include "SandboxPages.h"
#include "SandboxState.h"
#include "ShopCatalogue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

// Both texts are replies sent with code 1; NoOrder also covers an order that belongs to another
// user, so callers cannot tell the two cases apart.
const QString NoOrder = QStringLiteral("订单不存在");
const QString LogIn = QStringLiteral("请先登录");

// Reads any field as a string: a JSON number becomes its whole-number text, truncated (42 gives
// "42", 12.7 gives "12"); anything else goes through toString, so a missing key, a boolean or an
// object gives an empty string.
QString text(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? QString::number(qint64(value.toDouble())) : value.toString();
}

// A file of the sandbox as a URL on the sandbox itself; a full URL stays as it is.
QString urlOf(const SandboxRequest &request, const QString &path)
{
    // A path such as "/static/x.png" becomes the request's baseUrl followed by the path. Anything
    // not starting with a slash is returned untouched, including an empty string.
    return path.startsWith(QLatin1Char('/')) ? request.baseUrl + path : path;
}

// "created" is parsed as ISO 8601 and shifted to UTC+8, so 16:30 UTC reads as 00:30 the next day.
// A value that does not parse gives an invalid QDateTime, whose toString results are empty.
QDateTime createdAt(const QJsonObject &order)
{
    // Times are shown as the servers in Beijing write them.
    return QDateTime::fromString(text(order, "created"), Qt::ISODate)
        .toOffsetFromUtc(8 * 3600);
}

// A maintenance stage outside 1 to 8 reads as the cancelled text. An insurance stage outside 1 to
// 8 reads as an empty string, and every other kind always gets an empty string.
QString stageWords(const QString &type, int stage)
{
    static const QHash<int, QString> baoyang{
        {1, QStringLiteral("待支付")},          {2, QStringLiteral("已支付，待到店保养")},
        {3, QStringLiteral("已到店")},          {4, QStringLiteral("保养中")},
        {5, QStringLiteral("保养完成，待上传照片")}, {6, QStringLiteral("商户已上传照片，请确认")},
        {7, QStringLiteral("待评论")},          {8, QStringLiteral("已完成")},
    };
    static const QHash<int, QString> baoxian{
        {1, QStringLiteral("正在询价")},   {2, QStringLiteral("询价成功")},   {3, QStringLiteral("询价成功")},
        {4, QStringLiteral("询价失败")},   {5, QStringLiteral("请上传照片")}, {6, QStringLiteral("已上传照片")},
        {7, QStringLiteral("快递发送中")}, {8, QStringLiteral("完成")},
    };
    if (type == QLatin1String("baoyang"))
        return baoyang.value(stage, QStringLiteral("已取消"));
    if (type == QLatin1String("baoxian"))
        return baoxian.value(stage);
    return QString();
}

// Starts with the order's own car_no so the reply always has one. It then takes the first car of
// the same phone that matches by car_id, or by car_no when the order has no car_id. When nothing
// matches, only car_no is sent.
QJsonObject carInfo(const SandboxRequest &request, SandboxState &state, const QJsonObject &order)
{
    QJsonObject car{{QStringLiteral("car_no"), text(order, "car_no")}};
    for (const QJsonValue &value : state.table(QStringLiteral("cars"))) {
        const QJsonObject known = value.toObject();
        if (text(known, "phone") != text(order, "phone"))
            continue;
        const bool sameCar = text(order, "car_id").isEmpty() ? text(known, "car_no") == text(order, "car_no")
                                                             : text(known, "car_id") == text(order, "car_id");
        if (!sameCar)
            continue;
        car.insert(QStringLiteral("car_id"), text(known, "car_id"));
        car.insert(QStringLiteral("car_no"), text(known, "car_no"));
        car.insert(QStringLiteral("car_name"), text(known, "car_name"));
        // The logo may be stored as a sandbox path and is turned into a full URL.
        car.insert(QStringLiteral("car_logo"), urlOf(request, text(known, "car_logo")));
        break;
    }
    return car;
}

// Gives an empty object when the catalogue has no shop with the order's shop_id, so "shop_info" is
// then {}.
QJsonObject shopInfo(SandboxState &state, const QJsonObject &order)
{
    const QJsonObject shop = ShopCatalogue::find(state, text(order, "shop_id"));
    if (shop.isEmpty())
        return {};
    return {{QStringLiteral("shop_id"), text(shop, "shop_id")},
            {QStringLiteral("shop_name"), text(shop, "shop_name")},
            {QStringLiteral("shop_tel"), text(shop, "shop_tel")},
            {QStringLiteral("shop_addr"), text(shop, "shop_addr")}};
}

// An order as the lists show it: its own fields with the car and the shop nested, and for
// each kind the fields of its step.
QJsonObject listEntry(const SandboxRequest &request, SandboxState &state, const QJsonObject &order)
{
    // Every field the lists send comes from this function. The detail replies below start from it,
    // so a change here also changes "get_user_orders_info".
    const QString type = text(order, "type");
    const QDateTime created = createdAt(order);
    QJsonObject entry{
        {QStringLiteral("order_id"), text(order, "order_id")},
        {QStringLiteral("order_sn"), QStringLiteral("VM") + created.toString(QStringLiteral("yyyyMMdd")) + text(order, "order_id")},
        {QStringLiteral("type"), type},
        {QStringLiteral("add_time_str"), created.toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {QStringLiteral("shifu_price"), text(order, "price")},
        {QStringLiteral("car_info"), carInfo(request, state, order)},
        {QStringLiteral("shop_info"), shopInfo(state, order)},
    };
    // Only maintenance, car wash and insurance orders get stage fields. Exhaust and repair orders
    // ("weiqi", "weixiu") are sent with the common fields alone.
    const int stage = SandboxOrders::stage(order);
    if (type == QLatin1String("baoyang")) {
        entry.insert(QStringLiteral("baoyang_status"), QString::number(stage));
        entry.insert(QStringLiteral("baoyang_status_str"), stageWords(type, stage));
    } else if (type == QLatin1String("xiche")) {
        entry.insert(QStringLiteral("xiche_status"), QString::number(stage));
        entry.insert(QStringLiteral("xiche_info"), QJsonObject{{QStringLiteral("xc_id"), text(order, "xc_id")},
                                                               {QStringLiteral("xiche_name"), text(order, "xiche_name")}});
    } else if (type == QLatin1String("baoxian")) {
        entry.insert(QStringLiteral("baoxian_status"), QString::number(stage));
        entry.insert(QStringLiteral("baoxian_status_str"), stageWords(type, stage));
        entry.insert(QStringLiteral("select_fan"), text(order, "select_fan"));
        entry.insert(QStringLiteral("gs_name"), text(order, "gs_name"));
    }
    return entry;
}

// A maintenance order's detail: the order with the shop's photos, and its car, voucher,
// package, booking and shop as objects of their own.
QJsonObject baoyangInfo(const SandboxRequest &request, SandboxState &state, const QJsonObject &order)
{
    QJsonObject data = listEntry(request, state, order);
    data.insert(QStringLiteral("xingshi_licheng"), text(order, "xingshi_licheng"));
    // A photo appears only once the order has one, so before the shop's upload the keys are absent
    // rather than empty.
    for (const char *photo : {"licheng_pic", "wuliao_pic"})
        if (!text(order, photo).isEmpty())
            data.insert(QLatin1String(photo), urlOf(request, text(order, photo)));

    QJsonObject voucher;
    // The whole table is scanned and the last voucher of this user with the order's djq_id wins.
    // With no match, "djq_info" is sent as {}.
    for (const QJsonValue &value : state.table(QStringLiteral("vouchers"))) {
        const QJsonObject known = value.toObject();
        if (text(known, "phone") == text(order, "phone") && text(known, "djq_id") == text(order, "djq_id"))
            voucher = {{QStringLiteral("djq_id"), text(known, "djq_id")},
                       {QStringLiteral("djq_name"), text(known, "djq_name")},
                       {QStringLiteral("djq_price"), text(known, "djq_price")}};
    }
    QJsonObject package = ShopCatalogue::package(state, text(order, "jiyou_id"));
    // When the catalogue no longer knows the package, the name kept on the order is sent alone.
    // When neither exists, "jiyou_info" is {}.
    if (package.isEmpty() && !text(order, "jiyou_name").isEmpty())
        package = {{QStringLiteral("jiyou_name"), text(order, "jiyou_name")}};
    data.insert(QStringLiteral("djq_info"), voucher);
    data.insert(QStringLiteral("jiyou_info"), package);
    data.insert(QStringLiteral("order_goods_baoyang_info"),
                QJsonObject{{QStringLiteral("yuyue_time"), text(order, "yuyue_time")},
                            {QStringLiteral("chezhu_tel"), text(order, "chezhu_tel")},
                            {QStringLiteral("xingshi_licheng"), text(order, "xingshi_licheng")},
                            {QStringLiteral("shengchan_time"), text(order, "shengchan_time")},
                            {QStringLiteral("memo"), text(order, "memo")}});
    return data;
}

// An insurance order's detail: the order under "order_goods_baoxian" with its car and its
// quotes ("baoxian_list", also given beside it).
QJsonObject baoxianInfo(const SandboxRequest &request, SandboxState &state, const QJsonObject &order)
{
    const QJsonObject entry = listEntry(request, state, order);
    // The quotes are taken as stored on the order and placed both inside "order_goods_baoxian" and
    // at the top level.
    const QJsonArray quotes = order.value(QLatin1String("baoxian_list")).toArray();
    QJsonObject goods{
        {QStringLiteral("order_id"), entry.value(QLatin1String("order_id"))},
        {QStringLiteral("order_sn"), entry.value(QLatin1String("order_sn"))},
        {QStringLiteral("baoxian_status"), entry.value(QLatin1String("baoxian_status"))},
        {QStringLiteral("baoxian_status_str"), entry.value(QLatin1String("baoxian_status_str"))},
        {QStringLiteral("shifu_price"), text(order, "price")},
        {QStringLiteral("select_fan"), text(order, "select_fan")},
        {QStringLiteral("gs_name"), text(order, "gs_name")},
        {QStringLiteral("kuaidi_gongsi"), text(order, "kuaidi_gongsi")},
        {QStringLiteral("kuaidi_sn"), text(order, "kuaidi_sn")},
        {QStringLiteral("add_time_str"), entry.value(QLatin1String("add_time_str"))},
        {QStringLiteral("car_info"), entry.value(QLatin1String("car_info"))},
        {QStringLiteral("baoxian_list"), quotes},
    };
    return {{QStringLiteral("order_goods_baoxian"), goods}, {QStringLiteral("baoxian_list"), quotes}};
}

// The user's own order named by "order_id", or a refusal.
std::optional<SandboxReply> findOwn(const SandboxRequest &request, SandboxState &state, QJsonObject *order)
{
    // The token names the user; no user means not logged in.
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, LogIn);
    // Photos that have come due are added before the order is read, so the stage checks below and
    // the detail see stage 6 as soon as the delay has passed.
    SandboxOrders::uploadDuePhotos(state, user->phone);
    *order = SandboxOrders::find(state, request.param(QStringLiteral("order_id")));
    // An order of another phone is refused with the same text as a missing one.
    if (order->isEmpty() || text(*order, "phone") != user->phone)
        return fail(1, NoOrder);
    return std::nullopt;
}

SandboxReply getUserOrdersList(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, LogIn);
    const QString type = request.param(QStringLiteral("type"));
    static const QStringList kinds{QStringLiteral("baoyang"), QStringLiteral("xiche"), QStringLiteral("baoxian"),
                                   QStringLiteral("weiqi"), QStringLiteral("weixiu")};
    // The kind must be one of the five listed; any other value, including a missing one, is
    // refused.
    if (!kinds.contains(type))
        return fail(1, QStringLiteral("订单类型错误"));
    const QString wanted = request.param(QStringLiteral("order_status"));
    // "0" asks for unfinished orders and "1" for finished ones, as judged by
    // SandboxOrders::isFinished; no other value is accepted.
    if (wanted != QLatin1String("0") && wanted != QLatin1String("1"))
        return fail(1, QStringLiteral("订单状态错误"));

    // Due photos are added before filtering, so an order that just reached the photo stage is
    // listed with its new stage.
    SandboxOrders::uploadDuePhotos(state, user->phone);
    QList<QJsonObject> orders;
    for (const QJsonObject &order : SandboxOrders::ofUser(state, user->phone, type))
        if (SandboxOrders::isFinished(order) == (wanted == QLatin1String("1")))
            orders.append(order);
    // Newest first; orders of the same moment by id, the later one first.
    std::stable_sort(orders.begin(), orders.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QString left = text(a, "created"), right = text(b, "created");
        // "created" values are compared as strings, which orders them by time only while they
        // share one ISO format. Ties compare ids as numbers, so ids 9 and 10 created together list
        // 10 first; string order would put 9 first.
        return left != right ? left > right : text(a, "order_id").toLongLong() > text(b, "order_id").toLongLong();
    });
    QList<QJsonObject> entries;
    for (const QJsonObject &order : std::as_const(orders))
        entries.append(listEntry(request, state, order));
    QJsonArray page;
    // Paging is applied to the already built entries; a page that SandboxPages rejects fails the
    // whole request.
    if (!SandboxPages::page(request, entries, &page))
        return fail(1, QStringLiteral("页码错误"));
    return ok(page);
}

SandboxReply getUserOrdersInfo(const SandboxRequest &request, SandboxState &state)
{
    QJsonObject order;
    if (auto refused = findOwn(request, state, &order))
        return *refused;
    const QString type = text(order, "type");
    if (type == QLatin1String("baoyang"))
        return ok(baoyangInfo(request, state, order));
    if (type == QLatin1String("baoxian"))
        return ok(baoxianInfo(request, state, order));
    // Car wash, exhaust and repair orders have no detail shape of their own and answer with their
    // list entry.
    return ok(listEntry(request, state, order));
}

SandboxReply confirmPic(const SandboxRequest &request, SandboxState &state)
{
    QJsonObject order;
    if (auto refused = findOwn(request, state, &order))
        return *refused;
    // Only a maintenance order at the photo stage can be confirmed. Any other kind or stage gets
    // the "photos not uploaded yet" text, even when the photos were already confirmed.
    if (text(order, "type") != QLatin1String("baoyang") || SandboxOrders::stage(order) != SandboxOrders::BaoyangPhotos)
        return fail(1, QStringLiteral("商户还未上传照片，暂不能确认"));
    // The order moves to the comment stage and the confirmation time is kept in UTC ISO form.
    SandboxOrders::update(state, text(order, "order_id"),
                          {{QStringLiteral("baoyang_status"), SandboxOrders::BaoyangToComment},
                           {QStringLiteral("photos_confirmed_at"),
                            QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
    return ok(QString(), QStringLiteral("确认成功"));
}

// A comment on a maintenance order waiting for one (which is then done), or on a paid repair
// that has none yet.
SandboxReply baoyangPinglun(const SandboxRequest &request, SandboxState &state)
{
    QJsonObject order;
    if (auto refused = findOwn(request, state, &order))
        return *refused;
    bool starOk = false;
    // The rating is checked before the order's kind, so a missing or out-of-range rating is
    // reported first even on an order that could not be commented.
    const int star = request.param(QStringLiteral("pinglun_star")).toInt(&starOk);
    if (!starOk || star < 1 || star > 5)
        return fail(1, QStringLiteral("请选择评分"));

    const QString type = text(order, "type");
    QJsonObject changes{{QStringLiteral("pinglun"), request.param(QStringLiteral("pinglun"))},
                        {QStringLiteral("pinglun_star"), star},
                        {QStringLiteral("commented_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
    // A maintenance order can be commented only at the comment stage. It then records both its own
    // stage and the shared "status" as done, which ends it.
    if (type == QLatin1String("baoyang")) {
        if (SandboxOrders::stage(order) != SandboxOrders::BaoyangToComment)
            return fail(1, QStringLiteral("该订单暂不能评论"));
        changes.insert(QStringLiteral("baoyang_status"), SandboxOrders::BaoyangDone);
        changes.insert(QStringLiteral("status"), SandboxOrders::Done);
    } else if (type == QLatin1String("weixiu")) {
        if (!order.value(QLatin1String("paid")).toBool())
            return fail(1, QStringLiteral("订单未支付"));
        // The presence of the key is what counts, so a repair already commented with an empty text
        // still cannot be commented again.
        if (order.contains(QLatin1String("pinglun")))
            return fail(1, QStringLiteral("该订单已评论"));
    } else {
        // Car wash, exhaust and insurance orders are never commented here.
        return fail(1, QStringLiteral("该订单暂不能评论"));
    }
    // The comment, its rating and its time are written in one update, only after every check has
    // passed.
    SandboxOrders::update(state, text(order, "order_id"), changes);
    return ok(QString(), QStringLiteral("评论成功"));
}

// Ties each action name to its handler; the names are the ones requests use.
ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("get_user_orders_list"), getUserOrdersList);
    registry.add(QStringLiteral("get_user_orders_info"), getUserOrdersInfo);
    registry.add(QStringLiteral("confirm_pic"), confirmPic);
    registry.add(QStringLiteral("baoyang_pinglun"), baoyangPinglun);
});

} // namespace
