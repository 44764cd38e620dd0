#pragma once

#include <QString>

// The application's named settings, read from the settings file (Configuration). Addresses
// and public ids have built-in defaults; secrets have none, and a feature whose secret is
// missing goes without it.
class AppConfig
{
public:
    static QString mainServerBaseUrl();
    static QString appServerBaseUrl();
    // The forum server ("server/forum"); by default the main server.
    static QString forumBaseUrl();
    // The car-care tips page (GET) and the tip list by type (POST): "tips/page" and
    // "tips/list", by default requests of the second server.
    static QString tipsUrl();
    static QString tipListUrl();

    // The rescue hot-line's telephone number ("phone/rescue"), eleven digits by default.
    static QString rescueHotline();
    // The customer-service number the help page calls ("phone/service").
    static QString servicePhone();

    static QString mapKey();
    static QString shareAppKey();
    static QString weChatAppId();
    static QString weChatAppSecret();   // secret
    static QString qqAppId();
    static QString qqAppKey();          // secret
    static QString weiboAppKey();
    static QString pushAppId();
    static QString pushAppKey();
    static QString pushAppSecret();     // secret
    static QString pushClientId();

    static bool qqInstalled();
    static bool weChatInstalled();
};
