// Payments: the payment data of an order for Alipay and WeChat Pay ("pay_info" and the second
// server's two WeChat prepay requests), the providers' side of a payment (the Alipay
// notification and WeChat Pay's settlement of a prepaid order), and "is_pay_success".
//
// Orders are SandboxOrders records. A payment is taken only for an unpaid order of the right
// amount; when the app's public key was given (--alipay-public-key) an Alipay notification
// must also carry an order string that the app's key signed. A paid order is marked paid
// (SandboxOrders::markPaid) and keeps how it was paid.

#include "ActionRegistry.h"
#include "SandboxOrders.h"
#include "SandboxPayments.h"
#include "SandboxState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QUuid>

#include <optional>

namespace {

// Name of the state table that keeps each WeChat prepay, so a later settlement can find its order
// and amount.
const QString Prepays = QStringLiteral("wxprepay");
// Fixed account values sent back in the Alipay and WeChat payment data.
const QString Partner = QStringLiteral("2088000000000001");
const QString Seller = QStringLiteral("pay@velmora.example");
const QString WeChatPartner = QStringLiteral("1230000001");

// Same conversion as elsewhere: numbers become truncated whole-number text, anything else goes
// through toString.
QString text(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(qint64(value.toDouble())) : value.toString();
}


// The subject line of an Alipay payment by order kind; an unknown or missing kind gets the generic
// service subject.
QString subjectOf(const QString &type)
{
    static const QHash<QString, QString> subjects{
        {QStringLiteral("baoyang"), QStringLiteral("汽车保养")}, {QStringLiteral("xiche"), QStringLiteral("洗车服务")},
        {QStringLiteral("weiqi"), QStringLiteral("尾气治理")},   {QStringLiteral("weixiu"), QStringLiteral("汽车维修")},
        {QStringLiteral("vip"), QStringLiteral("VIP会员")},      {QStringLiteral("baoxian"), QStringLiteral("汽车保险")},
    };
    return subjects.value(type, QStringLiteral("养车服务"));
}

// The payment arrived: the order is paid (SandboxOrders) and remembers how.
void markPaid(SandboxState &state, const QString &orderId, const QString &provider, const QString &tradeNo)
{
    // SandboxOrders::markPaid runs first; the extra fields are then written over the result, so
    // how and when the order was paid is kept with it.
    SandboxOrders::markPaid(state, orderId);
    SandboxOrders::update(state, orderId,
                          {{QStringLiteral("pay_type"), provider},
                           {QStringLiteral("trade_no"), tradeNo},
                           {QStringLiteral("paid_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
}

// The user's unpaid order, or a failure reply.
std::optional<SandboxReply> findPayable(SandboxState &state, const SandboxUser *user, const QString &orderId,
                                        QJsonObject *order)
{
    // Refusals come in a fixed order: not logged in, then not found or another phone's order, then
    // already paid.
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    *order = SandboxOrders::find(state, orderId);
    if (order->isEmpty() || order->value(QLatin1String("phone")).toString() != user->phone)
        return fail(1, QStringLiteral("订单不存在"));
    if (order->value(QLatin1String("paid")).toBool())
        return fail(1, QStringLiteral("订单已支付"));
    return std::nullopt;
}

QString weChatSignedText(const QJsonObject &prepay)
{
    QStringList pairs;
    // The five keys are written in this fixed, alphabetical order as key=value joined by '&', for
    // example "noncestr=…&package=Sign=WXPay&partnerid=…". "sign" itself is never part of the
    // text.
    for (const char *key : {"noncestr", "package", "partnerid", "prepayid", "timestamp"})
        pairs.append(QLatin1String(key) + QLatin1Char('=') + text(prepay.value(QLatin1String(key))));
    return pairs.join(QLatin1Char('&'));
}

// A WeChat prepay for the order: its parameters, remembered so that the settlement can find
// the order again.
QJsonObject makePrepay(SandboxState &state, const QJsonObject &order)
{
    // The prepayid is "wx" plus the first 28 hex digits of a fresh UUID and the nonce is 16 hex
    // digits of another. The timestamp is in seconds since the epoch.
    QJsonObject prepay{
        {QStringLiteral("partnerid"), WeChatPartner},
        {QStringLiteral("prepayid"), QStringLiteral("wx") + QUuid::createUuid().toString(QUuid::Id128).left(28)},
        {QStringLiteral("noncestr"), QUuid::createUuid().toString(QUuid::Id128).left(16)},
        {QStringLiteral("timestamp"), QString::number(QDateTime::currentSecsSinceEpoch())},
        {QStringLiteral("package"), QStringLiteral("Sign=WXPay")},
    };
    prepay.insert(QStringLiteral("sign"), SandboxPayments::shared().weChatSign(weChatSignedText(prepay)));
    // The prepay record keeps the order's price at this moment. Settlement compares against this
    // stored amount and the order's price at settlement, so a price change in between makes
    // settlement fail.
    state.table(Prepays).append(QJsonObject{
        {QStringLiteral("prepayid"), prepay.value(QLatin1String("prepayid"))},
        {QStringLiteral("order_id"), order.value(QLatin1String("order_id"))},
        {QStringLiteral("total_fee"), order.value(QLatin1String("price"))},
    });
    return prepay;
}

SandboxReply payInfo(const SandboxRequest &request, SandboxState &state)
{
    QJsonObject order;
    const QString orderId = request.param(QStringLiteral("order_id"));
    if (auto refused = findPayable(state, state.userForToken(request.param(QStringLiteral("token"))), orderId, &order))
        return *refused;
    // The delivery address is saved before the payment method is checked, so it is kept even when
    // the method is then refused.
    if (request.has(QStringLiteral("addr")))
        SandboxOrders::update(state, orderId, {{QStringLiteral("addr"), request.param(QStringLiteral("addr"))}});
    const QString pay = request.param(QStringLiteral("pay"));
    // "weipay" returns the WeChat prepay; otherwise only "alipay" is accepted.
    if (pay == QLatin1String("weipay"))
        return QJsonObject{{QStringLiteral("pay_info"), makePrepay(state, order)}};
    if (pay != QLatin1String("alipay"))
        return fail(1, QStringLiteral("不支持的支付方式"));
    const QString subject = subjectOf(order.value(QLatin1String("type")).toString());
    return QJsonObject{{QStringLiteral("pay_info"),
                        QJsonObject{
                            {QStringLiteral("partner"), Partner},
                            {QStringLiteral("seller_id"), Seller},
                            {QStringLiteral("out_trade_no"), QStringLiteral("VM") + orderId},
                            {QStringLiteral("subject"), subject},
                            {QStringLiteral("body"), subject + QStringLiteral(" 订单") + orderId},
                            {QStringLiteral("total_fee"), order.value(QLatin1String("price"))},
                            {QStringLiteral("notify_url"), request.baseUrl + QStringLiteral("/index.php/App/Api/alipay_notify.html")},
                        }}};
}

// The second server's prepay requests answer {"code": 0, "request": {...}}.
SandboxReply secondServerPrepay(const SandboxRequest &request, SandboxState &state, const QString &idKey)
{
    QJsonObject order;
    // These requests name the user with "username" instead of "token", and the order id key
    // differs per action.
    if (auto refused = findPayable(state, state.userForToken(request.param(QStringLiteral("username"))),
                                   request.param(idKey), &order))
        return *refused;
    const QJsonObject reply{{QStringLiteral("code"), 0},
                            {QStringLiteral("msg"), QString()},
                            {QStringLiteral("request"), makePrepay(state, order)}};
    // The JSON is sent as raw compact text rather than through the usual reply shape.
    return SandboxReply::raw(QJsonDocument(reply).toJson(QJsonDocument::Compact), "application/json; charset=utf-8");
}

SandboxReply answer(bool taken)
{
    // The providers' side expects the bare word "success" or "fail" as a plain-text body.
    return SandboxReply::raw(taken ? QByteArrayLiteral("success") : QByteArrayLiteral("fail"), "text/plain; charset=utf-8");
}

bool sameAmount(const QString &a, const QString &b)
{
    // Both amounts are read as cents. They match only when the first reads and both readings are
    // equal, so an unreadable amount never matches.
    const auto left = SandboxOrders::cents(a);
    return left && left == SandboxOrders::cents(b);
}

QString orderField(const QString &orderString, const QString &name)
{
    const QString start = name + QStringLiteral("=\"");
    // The field must start the string or follow a '&', so out_trade_no="VM37" is not found inside
    // a longer name. For partner="x"&out_trade_no="VM37" this returns VM37; a missing field or
    // closing quote gives an empty string.
    int at = orderString.startsWith(start) ? 0 : orderString.indexOf(QLatin1Char('&') + start);
    if (at < 0)
        return QString();
    at = orderString.indexOf(start, at) + start.size();
    const int end = orderString.indexOf(QLatin1Char('"'), at);
    return end < 0 ? QString() : orderString.mid(at, end - at);
}

// The Alipay notification: the trade must name an unpaid order, for its amount; with the
// app's public key, the order string must be the app's signed one and name the same trade.
SandboxReply alipayNotify(const SandboxRequest &request, SandboxState &state)
{
    const QString tradeNo = request.param(QStringLiteral("out_trade_no"));
    const QString totalFee = request.param(QStringLiteral("total_fee"));
    // Only a successful trade whose number starts with "VM" is considered: "VM37" becomes order
    // 37.
    if (request.param(QStringLiteral("trade_status")) != QLatin1String("TRADE_SUCCESS") || !tradeNo.startsWith(QLatin1String("VM")))
        return answer(false);
    const QString orderId = tradeNo.mid(2);
    const QJsonObject order = SandboxOrders::find(state, orderId);
    if (order.isEmpty())
        return answer(false);
    // No user or phone check is made, since the provider sends this call; the trade number alone
    // names the order.
    if (order.value(QLatin1String("paid")).toBool())
        return answer(true);   // a repeated notification of a payment already taken
    if (!sameAmount(totalFee, text(order.value(QLatin1String("price")))))
        return answer(false);
    const RsaKey &key = SandboxPayments::shared().alipayPublicKey();
    // Without the app's public key, the signature is not checked at all.
    if (!key.isNull()) {
        const QString orderString = request.param(QStringLiteral("order_string"));
        // Base64 that does not decode aborts, so the signature cannot verify.
        const QByteArray signature = QByteArray::fromBase64(request.param(QStringLiteral("order_sign")).toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        // The signed order string must verify and must name the same trade and the same amount as
        // the notification.
        if (!key.verify(orderString.toUtf8(), signature) || orderField(orderString, QStringLiteral("out_trade_no")) != tradeNo
            || !sameAmount(orderField(orderString, QStringLiteral("total_fee")), totalFee))
            return answer(false);
    }
    // Alipay's own trade number is kept as trade_no.
    markPaid(state, orderId, QStringLiteral("alipay"), request.param(QStringLiteral("trade_no")));
    return answer(true);
}

// WeChat Pay's server settles a prepaid order: the prepay must be one this sandbox made, with
// its signature.
SandboxReply weixinPay(const SandboxRequest &request, SandboxState &state)
{
    const QString prepayId = request.param(QStringLiteral("prepayid"));
    QJsonObject prepay;
    // The last stored prepay with this id is used; an unknown id leaves it empty.
    for (const QJsonValue &value : state.table(Prepays))
        if (value.toObject().value(QLatin1String("prepayid")).toString() == prepayId)
            prepay = value.toObject();
    QJsonObject sent;
    // The signature is computed again over the five fields as sent, so a change to any of them, or
    // a sign made with another key, fails.
    for (const char *key : {"noncestr", "package", "partnerid", "prepayid", "timestamp"})
        sent.insert(QLatin1String(key), request.param(QLatin1String(key)));
    if (prepay.isEmpty() || request.param(QStringLiteral("sign")) != SandboxPayments::shared().weChatSign(weChatSignedText(sent)))
        return answer(false);
    const QString orderId = text(prepay.value(QLatin1String("order_id")));
    const QJsonObject order = SandboxOrders::find(state, orderId);
    if (order.isEmpty())
        return answer(false);
    if (order.value(QLatin1String("paid")).toBool())
        return answer(true);
    // The amount compared is the one stored with the prepay, not one sent in the request.
    if (!sameAmount(text(prepay.value(QLatin1String("total_fee"))), text(order.value(QLatin1String("price")))))
        return answer(false);
    // The prepay id stands as the trade number of a WeChat payment.
    markPaid(state, orderId, QStringLiteral("weipay"), prepayId);
    return answer(true);
}

SandboxReply isPaySuccess(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const QJsonObject order = SandboxOrders::find(state, request.param(QStringLiteral("order_id")));
    if (order.isEmpty() || order.value(QLatin1String("phone")).toString() != user->phone)
        return fail(1, QStringLiteral("订单不存在"));
    // Answers 2 when the order is paid and 1 when it is not.
    return order.value(QLatin1String("paid")).toBool() ? 2 : 1;
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("pay_info"), payInfo);
    registry.add(QStringLiteral("alipay_notify"), alipayNotify);
    registry.add(QStringLiteral("weixin_pay"), weixinPay);
    registry.add(QStringLiteral("is_pay_success"), isPaySuccess);
    // The two WeChat prepay requests of the second server differ only in the parameter that names
    // the order: "bookid" here and "orderid" below.
    registry.add(QStringLiteral("mycarcaredetail.VIPPayWXIOS"), [](const SandboxRequest &request, SandboxState &state) {
        return secondServerPrepay(request, state, QStringLiteral("bookid"));
    });
    registry.add(QStringLiteral("washingCarPay.washingPaywxios"), [](const SandboxRequest &request, SandboxState &state) {
        return secondServerPrepay(request, state, QStringLiteral("orderid"));
    });
});

} // namespace
