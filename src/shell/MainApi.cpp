#include "MainApi.h"

#include "AppConfig.h"

#include <QUrl>

QString MainApi::url(const QString &action)
{
    return AppConfig::mainServerBaseUrl() + QStringLiteral("/index.php/App/Api/") + action
           + QStringLiteral(".html");
}

QString MainApi::captchaUrl(const QString &phone)
{
    // The number is escaped, so whatever was typed stays one query value.
    return AppConfig::mainServerBaseUrl() + QStringLiteral("/index.php/App/Web/verify.html?phone=")
           + QString::fromLatin1(QUrl::toPercentEncoding(phone));
}
