/*
 * Stands in for the WeChat app. sendReq records the request and opens a PaymentCashier, and settle
 * posts the request's fields to the configured pay URL. returnToApp builds the result URL for the
 * return handler, and handleOpenURL turns such URLs into a WeChatResponse for the delegate. One
 * cashier is tracked through a QPointer, so a closed cashier reads as null.
 */
#include "WeChatBridge.h"

#include "Configuration.h"
#include "ProviderNotify.h"

#include <QUrlQuery>

WeChatBridge &WeChatBridge::shared()
{
    static WeChatBridge bridge;
    return bridge;
}

bool WeChatBridge::registerApp(const QString &appId, const QString &description)
{
    m_appId = appId;
    m_description = description;
    return !appId.isEmpty();
}

bool WeChatBridge::isInstalled() const
{
    return Configuration::shared().flag(QStringLiteral("apps/wechat"), false);
}

bool WeChatBridge::handleOpenURL(const QUrl &url, WeChatResponseDelegate *delegate)
{
    // The scheme is compared without regard to case, and nothing matches before registerApp has
    // stored a non-empty id.
    if (m_appId.isEmpty() || url.scheme().toLower() != m_appId.toLower())
        return false;
    m_handled.append(url);
    WeChatResponse response;
    const QUrlQuery query(url);
    if (url.host() == QLatin1String("pay")) {
        response.type = WeChatResponse::Type::Pay;
        bool ok = false;
        response.errCode = query.queryItemValue(QStringLiteral("ret")).toInt(&ok);
        // A missing or non-numeric ret reports -1, the failure code.
        if (!ok)
            response.errCode = -1;
    }
    response.errStr = query.queryItemValue(QStringLiteral("errStr"), QUrl::FullyDecoded);
    if (delegate)
        delegate->onResp(response);
    return true;
}

bool WeChatBridge::sendReq(const WeChatPayRequest &request)
{
    if (!isInstalled())
        return false;
    m_sent.append(request);
    // Only one cashier is open at a time, so one left open from an earlier request is finished
    // first.
    if (m_cashier)
        m_cashier->finish();
    auto *cashier = new PaymentCashier(QStringLiteral("微信支付"), QStringLiteral("订单 ") + request.prepayId, QString());
    m_cashier = cashier;
    QObject::connect(cashier, &PaymentCashier::cancelled, cashier, [this] { returnToApp(-2); });
    if (Configuration::shared().value(PayUrlSetting).isEmpty())
        cashier->refuse(QStringLiteral("微信支付暂不可用"));
    else
        QObject::connect(cashier, &PaymentCashier::payTapped, cashier, [this, request] { settle(request); });
    cashier->open();
    return true;
}

void WeChatBridge::settle(const WeChatPayRequest &request)
{
    // The post's callback holds this QPointer, so it returns quietly if the cashier was destroyed
    // while the request was out.
    QPointer<PaymentCashier> cashier = m_cashier;
    if (!cashier)
        return;
    cashier->setBusy(true);
    cashier->showMessage(QString());
    const ProviderNotify::Fields fields{
        {QStringLiteral("appid"), m_appId},
        {QStringLiteral("partnerid"), request.partnerId},
        {QStringLiteral("prepayid"), request.prepayId},
        {QStringLiteral("noncestr"), request.nonceStr},
        {QStringLiteral("timestamp"), QString::number(request.timeStamp)},
        {QStringLiteral("package"), request.package},
        {QStringLiteral("sign"), request.sign},
    };
    ProviderNotify::post(Configuration::shared().value(PayUrlSetting), fields, cashier, [this, cashier](bool paid) {
        if (!cashier)
            return;
        if (!paid) {
            // A failed payment leaves the cashier open and sends no URL, so the user can try again
            // or cancel.
            cashier->paymentFailed();
            return;
        }
        cashier->finish();
        returnToApp(0);
    });
}

void WeChatBridge::returnToApp(int errCode)
{
    QUrl url;
    url.setScheme(m_appId);
    url.setHost(QStringLiteral("pay"));
    url.setPath(QStringLiteral("/"));
    url.setQuery(QStringLiteral("ret=%1").arg(errCode));
    if (m_returnHandler)
        m_returnHandler(url);
}

void WeChatBridge::reset()
{
    if (m_cashier)
        delete m_cashier.data();
    *this = WeChatBridge();
}
