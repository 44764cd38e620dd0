#include "WeChatBridge.h"

#include "Configuration.h"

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
    if (m_appId.isEmpty() || url.scheme().toLower() != m_appId.toLower())
        return false;
    m_handled.append(url);
    WeChatResponse response;
    const QUrlQuery query(url);
    if (url.host() == QLatin1String("pay")) {
        response.type = WeChatResponse::Type::Pay;
        bool ok = false;
        response.errCode = query.queryItemValue(QStringLiteral("ret")).toInt(&ok);
        if (!ok)
            response.errCode = -1;
    }
    response.errStr = query.queryItemValue(QStringLiteral("errStr"), QUrl::FullyDecoded);
    if (delegate)
        delegate->onResp(response);
    return true;
}

void WeChatBridge::reset()
{
    *this = WeChatBridge();
}
