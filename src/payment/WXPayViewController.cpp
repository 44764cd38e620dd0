/*
 * Builds WeChat Pay requests for four kinds of order. Two ask the main server's "pay_info" with
 * the login token under "token"; the other two ask a second server's URL with the token under
 * "username" and the device id. Each posts through PaymentRequest. The reply handler takes the
 * prepay object out of the reply, turns it into a WeChatPayRequest field by field, and hands it to
 * WeChatBridge, or else tells the user the given failure text. `finished` is passed on to
 * PaymentRequest::post untouched.
 */
#include "WXPayViewController.h"

#include "shell/Api2.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/MainApi.h"

#include <QJsonObject>

namespace {
// A value of the prepay parameters as text: text as it is, a number in its decimal form;
// anything else counts as missing.
bool readWeChatField(const QJsonObject &prepay, const char *key, QString *value)
{
    // A missing key, null, boolean, array or object fails here, before any conversion.
    const QJsonValue json = prepay.value(QLatin1String(key));
    if (!json.isString() && !json.isDouble())
        return false;
    *value = Json::text(json).trimmed();
    // The value is trimmed before this check, so a value of only spaces counts as missing too.
    return !value->isEmpty();
}
} // namespace

std::optional<WeChatPayRequest> WXPayViewController::payRequest(const QJsonValue &prepay)
{
    // A prepay value that is not an object becomes an empty object, so every field below reads as
    // missing and the result is none.
    const QJsonObject object = prepay.toObject();
    WeChatPayRequest request;
    QString timeStamp;
    if (!readWeChatField(object, "partnerid", &request.partnerId) || !readWeChatField(object, "prepayid", &request.prepayId)
        || !readWeChatField(object, "noncestr", &request.nonceStr) || !readWeChatField(object, "timestamp", &timeStamp)
        || !readWeChatField(object, "package", &request.package) || !readWeChatField(object, "sign", &request.sign))
        return std::nullopt;
    // Seconds since 1970 as an unsigned 32-bit value: right until 2106, not only until 2038.
    bool ok = false;
    const qulonglong seconds = timeStamp.toULongLong(&ok);
    // Text starting with "+" is refused whatever the conversion makes of it. By the bound,
    // "4294967295" passes and "4294967296" gives none.
    if (!ok || seconds > 0xFFFFFFFFULL || timeStamp.startsWith(QLatin1Char('+')))
        return std::nullopt;
    request.timeStamp = quint32(seconds);
    return request;
}

void WXPayViewController::WXPayWeiQiWithBookid(const QString &orderId, PaymentRequest::Finished finished)
{
    payWithMainServer({{QStringLiteral("token"), IsLogin::sharedManager()->username},
                       {QStringLiteral("pay"), QStringLiteral("weipay")},
                       {QStringLiteral("order_id"), orderId}},
                      std::move(finished));
}

void WXPayViewController::WXPayBaoXianWithOrderid(const QString &orderId, const QString &addr,
                                                  PaymentRequest::Finished finished)
{
    payWithMainServer({{QStringLiteral("token"), IsLogin::sharedManager()->username},
                       {QStringLiteral("pay"), QStringLiteral("weipay")},
                       {QStringLiteral("order_id"), orderId},
                       {QStringLiteral("addr"), addr}},
                      std::move(finished));
}

void WXPayViewController::WXPayCareWithBookid(const QString &orderId, PaymentRequest::Finished finished)
{
    payWithSecondServer(Api2::url(QStringLiteral("mycarcaredetail"), QStringLiteral("VIPPayWXIOS")),
                        QStringLiteral("bookid"), orderId, std::move(finished));
}

void WXPayViewController::WXPayWashWithOrderid(const QString &orderId, PaymentRequest::Finished finished)
{
    payWithSecondServer(Api2::url(QStringLiteral("washingCarPay"), QStringLiteral("washingPaywxios")),
                        QStringLiteral("orderid"), orderId, std::move(finished));
}

void WXPayViewController::payWithMainServer(const Params &params, PaymentRequest::Finished finished)
{
    PaymentRequest::post(
        MainApi::url(QStringLiteral("pay_info")), params,
        [](const QJsonValue &reply) {
            // payInfo has already told the user about any reply whose "code" is not 0, so only a
            // code-0 reply reaches send. Incomplete prepay data there is reported as an invalid
            // order, not as a failure.
            if (const std::optional<QJsonValue> prepay = PaymentRequest::payInfo(reply))
                send(*prepay, PaymentRequest::InvalidOrderMessage);
        },
        std::move(finished));
}

void WXPayViewController::payWithSecondServer(const QString &url, const QString &idKey, const QString &orderId,
                                              PaymentRequest::Finished finished)
{
    // The second server knows the user by the token under "username" and the device id.
    const Params params{{QStringLiteral("username"), IsLogin::sharedManager()->username},
                        {QStringLiteral("uuid"), IsLogin::sharedManager()->UUID},
                        {idKey, orderId}};
    PaymentRequest::post(
        url, params,
        [](const QJsonValue &reply) { send(Json::value(reply, QStringLiteral("request")), PaymentRequest::FailureMessage); },
        std::move(finished));
}

void WXPayViewController::send(const QJsonValue &prepay, const QString &failureMessage)
{
    const std::optional<WeChatPayRequest> request = payRequest(prepay);
    if (!request) {
        // Told over the window, because the screen that started the payment may already be gone.
        PaymentRequest::tell(failureMessage);
        return;
    }
    WeChatBridge::shared().sendReq(*request);
}
