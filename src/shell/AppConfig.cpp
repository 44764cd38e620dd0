/*
 * Reads the application's named settings from the shared Configuration and trims surrounding
 * whitespace, using a built-in fallback where one is given and an empty one for secrets. Server
 * addresses go through baseUrl, which removes every trailing slash so that callers can append
 * paths starting with "/". The forum address falls back to the main server's address. The two tips
 * addresses fall back to second-server requests when their settings read empty.
 */
#include "AppConfig.h"

#include "Api2.h"

#include "platform/Configuration.h"

namespace {
QString setting(const char *key, const char *fallback = "")
{
    // The fallback is trimmed too, and a value made only of spaces reads as empty.
    return Configuration::shared().value(QLatin1String(key), QLatin1String(fallback)).trimmed();
}

QString baseUrl(const char *key, const char *fallback = "http://127.0.0.1:8765")
{
    QString url = setting(key, fallback);
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}
} // namespace

QString AppConfig::mainServerBaseUrl() { return baseUrl("server/main"); }
QString AppConfig::appServerBaseUrl() { return baseUrl("server/app"); }
QString AppConfig::forumBaseUrl()
{
    const QString main = mainServerBaseUrl();
    // The main server's address, already trimmed and without slashes, serves as the default text
    // for "server/forum".
    return baseUrl("server/forum", main.toUtf8().constData());
}

QString AppConfig::tipsUrl()
{
    const QString url = setting("tips/page");
    // A setting that is empty after trimming means the second server's tips request is used.
    return url.isEmpty() ? Api2::url(QStringLiteral("tips"), QStringLiteral("getTips")) : url;
}

QString AppConfig::tipListUrl()
{
    const QString url = setting("tips/list");
    return url.isEmpty() ? Api2::url(QStringLiteral("tips"), QStringLiteral("getTipList")) : url;
}

QString AppConfig::rescueHotline() { return setting("phone/rescue", "18600110122"); }
QString AppConfig::servicePhone() { return setting("phone/service", "400-865-7766"); }

QString AppConfig::mapKey() { return setting("map/key", "Vq3Lm8Rt2Xc7Pw5Nd9Hk4Bz6"); }
QString AppConfig::shareAppKey() { return setting("share/appKey", "5f3da9d707b7d69a02631ea7"); }
QString AppConfig::weChatAppId() { return setting("wechat/appId", "wx4c8e2a6b9d1f3e57"); }
QString AppConfig::weChatAppSecret() { return setting("wechat/appSecret"); }
QString AppConfig::qqAppId() { return setting("qq/appId", "1104829365"); }
QString AppConfig::qqAppKey() { return setting("qq/appKey"); }
QString AppConfig::weiboAppKey() { return setting("weibo/appKey", "28461937"); }
QString AppConfig::pushAppId() { return setting("push/appId", "Kx7mQ2pL9vR4tW8nB3cY6z"); }
QString AppConfig::pushAppKey() { return setting("push/appKey", "Hd5tQ2eZ4vS9oU0cG1gZ4g"); }
QString AppConfig::pushAppSecret() { return setting("push/appSecret"); }
QString AppConfig::pushClientId() { return setting("push/clientId"); }

// Flags come straight from Configuration::flag, with no trimming and no default given here.
bool AppConfig::qqInstalled() { return Configuration::shared().flag(QStringLiteral("apps/qq")); }
bool AppConfig::weChatInstalled() { return Configuration::shared().flag(QStringLiteral("apps/wechat")); }
