/*
 * Builds second-server addresses by putting the configured base address, without trailing slashes,
 * before a request path.
 */
#include "Api2.h"

#include "AppConfig.h"

QString Api2::url(const QString &file, const QString &method)
{
    return AppConfig::appServerBaseUrl() + QStringLiteral("/API2/") + file
           + QStringLiteral(".php?method=") + method;
}

QString Api2::path(const QString &path)
{
    return AppConfig::appServerBaseUrl() + path;
}
