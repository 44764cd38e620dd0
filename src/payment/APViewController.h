#pragma once

#include "PaymentRequest.h"

#include "platform/ViewController.h"

#include <QJsonObject>
#include <QString>

// Alipay payments of the platform's orders. A screen class that is never shown: only its
// class operations are used. Each asks the main server for the order's payment data
// ("pay_info"), writes the order string (AlipayOrder), signs it with the application's key
// (AlipaySigner) and hands the final string to the Alipay client with the application's URL
// scheme. Whether the order got paid is learnt later from the server (PayStatusCheck).
//
// Without a signing key the user is told that Alipay is not available and nothing is asked
// or handed over; the log line beside that alert names the key setting and why it could not
// be read. A reply that is not a complete payment data with "code" 0 is not signed: its
// "msg" (or a general failure text) is shown. The window overlay stays from the request to
// its end; `finished` runs at the end, every way.
class APViewController : public ViewController
{
    Q_OBJECT
public:
    static inline const QString Scheme = QStringLiteral("velmorayangche");
    static inline const QString UnavailableMessage = QStringLiteral("支付宝支付暂不可用");

    static void aliPayWithOrderId(const QString &orderId, PaymentRequest::Finished finished = nullptr);
    static void aliPayBaoXianWithOrderid(const QString &orderId, const QString &addr,
                                         PaymentRequest::Finished finished = nullptr);
    // Signs and hands over payment data the caller already has, with no request.
    static void aliPayVIPWithDict(const QJsonObject &payInfo);

    // The show_url of every order: the settings' "alipay/showUrl", else the provider's mobile site.
    static QString showUrl();

private:
    static void payWithParams(const Params &params, PaymentRequest::Finished finished);
    static void handOver(const QJsonValue &payInfo);
    static void tellUnavailable();
};
