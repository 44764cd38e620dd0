#include "APViewController.h"

#include "AlipayOrder.h"
#include "AlipaySigner.h"

#include "platform/AlipayClient.h"
#include "platform/Configuration.h"
#include "shell/IsLogin.h"
#include "shell/MainApi.h"

#include <QDebug>

QString APViewController::showUrl()
{
    return Configuration::shared().value(QStringLiteral("alipay/showUrl"), QStringLiteral("m.alipay.com"));
}

void APViewController::aliPayWithOrderId(const QString &orderId, PaymentRequest::Finished finished)
{
    payWithParams({{QStringLiteral("token"), IsLogin::sharedManager()->username},
                   {QStringLiteral("pay"), QStringLiteral("alipay")},
                   {QStringLiteral("order_id"), orderId}},
                  std::move(finished));
}

void APViewController::aliPayBaoXianWithOrderid(const QString &orderId, const QString &addr,
                                                PaymentRequest::Finished finished)
{
    payWithParams({{QStringLiteral("token"), IsLogin::sharedManager()->username},
                   {QStringLiteral("addr"), addr},
                   {QStringLiteral("order_id"), orderId},
                   {QStringLiteral("pay"), QStringLiteral("alipay")}},
                  std::move(finished));
}

void APViewController::aliPayVIPWithDict(const QJsonObject &payInfo)
{
    if (!AlipaySigner::shared().isReady()) {
        tellUnavailable();
        return;
    }
    handOver(payInfo);
}

void APViewController::payWithParams(const Params &params, PaymentRequest::Finished finished)
{
    // Nothing is asked for an order that could not be signed anyway.
    if (!AlipaySigner::shared().isReady()) {
        tellUnavailable();
        if (finished)
            finished();
        return;
    }
    PaymentRequest::post(
        MainApi::url(QStringLiteral("pay_info")), params,
        [](const QJsonValue &reply) {
            if (const std::optional<QJsonValue> payInfo = PaymentRequest::payInfo(reply))
                handOver(*payInfo);
        },
        std::move(finished));
}

void APViewController::handOver(const QJsonValue &payInfo)
{
    AlipayOrder::Problem problem = AlipayOrder::Problem::None;
    const QString order = AlipayOrder::orderString(payInfo, showUrl(), &problem);
    if (order.isEmpty()) {
        PaymentRequest::tell(PaymentRequest::InvalidOrderMessage);
        return;
    }
    const QString signedOrder = AlipaySigner::shared().signedOrder(order);
    if (signedOrder.isEmpty()) {
        tellUnavailable();
        return;
    }
    // The result is learnt from the server after the return, not from the client.
    AlipayClient::shared().payOrder(signedOrder, Scheme, [](const QVariantMap &) {});
}

void APViewController::tellUnavailable()
{
    qWarning().noquote() << UnavailableMessage << "-" << AlipaySigner::shared().problem();
    PaymentRequest::tell(UnavailableMessage);
}
