#pragma once

#include "PaymentRequest.h"

#include "platform/ViewController.h"
#include "platform/WeChatBridge.h"

#include <QJsonValue>
#include <QString>
#include <optional>

// WeChat Pay payments of the platform's orders. A screen class that is never shown: only its
// class operations are used. Each asks a server for the order's prepay parameters and sends
// them, unchanged but for their types, to the WeChat app as a pay request; nothing is signed
// here. Whether the order got paid is learnt later from the server (PayStatusCheck).
//
// A pay request goes out only with complete parameters; anything else shows the reply's "msg"
// (or a general failure text). The window overlay stays from the request to its end;
// `finished` runs at the end, every way.
class WXPayViewController : public ViewController
{
    Q_OBJECT
public:
    static void WXPayWeiQiWithBookid(const QString &orderId, PaymentRequest::Finished finished = nullptr);
    static void WXPayBaoXianWithOrderid(const QString &orderId, const QString &addr,
                                        PaymentRequest::Finished finished = nullptr);
    // The second server's prepay requests for maintenance and wash orders.
    static void WXPayCareWithBookid(const QString &orderId, PaymentRequest::Finished finished = nullptr);
    static void WXPayWashWithOrderid(const QString &orderId, PaymentRequest::Finished finished = nullptr);

    // The pay request for prepay parameters ("partnerid", "prepayid", "noncestr", "timestamp",
    // "package", "sign"; text or numbers): none when one is missing or empty, or the time
    // stamp is not a whole number of seconds that fits 32 unsigned bits.
    static std::optional<WeChatPayRequest> payRequest(const QJsonValue &prepay);

private:
    static void payWithMainServer(const Params &params, PaymentRequest::Finished finished);
    static void payWithSecondServer(const QString &url, const QString &idKey, const QString &orderId,
                                    PaymentRequest::Finished finished);
    static void send(const QJsonValue &prepay, const QString &failureMessage);
};
