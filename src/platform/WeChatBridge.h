#pragma once

#include "PaymentCashier.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

// A response reported by the WeChat app when it returns to us.
struct WeChatResponse
{
    enum class Type { Pay, Other };
    Type type = Type::Other;
    int errCode = 0;
    QString errStr;
};

// A pay request for the WeChat app, from the merchant server's prepay parameters.
struct WeChatPayRequest
{
    QString partnerId;
    QString prepayId;
    QString nonceStr;
    quint32 timeStamp = 0;
    QString package;
    QString sign;   // the server's signature, passed on unchanged
};

class WeChatResponseDelegate
{
public:
    virtual ~WeChatResponseDelegate() = default;
    virtual void onResp(const WeChatResponse &response) = 0;
};

// The bridge to the WeChat app: the registered app id, whether WeChat is installed (a
// setting on the desktop, off by default), and the URLs that WeChat sends back, turned into
// responses for the delegate.
class WeChatBridge
{
public:
    static WeChatBridge &shared();

    bool registerApp(const QString &appId, const QString &description);
    QString appId() const { return m_appId; }
    QString description() const { return m_description; }

    bool isInstalled() const;

    // Sends a pay request to WeChat: its cashier (PaymentCashier) opens. On "确认付款" the pay
    // request goes to WeChat Pay's server (the setting "wechat/payUrl"), which settles the
    // prepaid order with the merchant; either way the cashier closes, the user is back in the
    // application (a return to the foreground), and the pay response comes back as the URL
    // "wx<app id>://pay/?ret=N" (0 paid, -1 failed, -2 cancelled) through the application's
    // URL hand-off. False, and nothing opens, when WeChat is not installed.
    bool sendReq(const WeChatPayRequest &request);
    QList<WeChatPayRequest> sentRequests() const { return m_sent; }
    PaymentCashier *cashier() const { return m_cashier; }
    // How a URL returning from WeChat reaches the application (its URL hand-off).
    void setReturnHandler(std::function<bool(const QUrl &)> handler) { m_returnHandler = std::move(handler); }
    static inline const QString PayUrlSetting = QStringLiteral("wechat/payUrl");

    // Takes "wx<app id>://pay/?ret=N" and other returns under the app id's scheme; false for
    // anything else.
    bool handleOpenURL(const QUrl &url, WeChatResponseDelegate *delegate);
    QList<QUrl> handledUrls() const { return m_handled; }

    void reset();

private:
    void settle(const WeChatPayRequest &request);
    void returnToApp(int errCode);

    QString m_appId;
    QString m_description;
    QList<QUrl> m_handled;
    QList<WeChatPayRequest> m_sent;
    QPointer<PaymentCashier> m_cashier;
    std::function<bool(const QUrl &)> m_returnHandler;
};
