#include "UrlOpener.h"

#include "Configuration.h"

#include <QDesktopServices>

UrlOpener &UrlOpener::shared()
{
    static UrlOpener opener;
    return opener;
}

bool UrlOpener::canOpenURL(const QUrl &url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty() || !url.isValid())
        return false;
    static const QStringList alwaysOpen = {QStringLiteral("tel"), QStringLiteral("http"), QStringLiteral("https"),
                                           QStringLiteral("mailto")};
    if (alwaysOpen.contains(scheme))
        return true;
    const QStringList installed =
        Configuration::shared().value(QStringLiteral("apps/schemes")).toLower().split(QLatin1Char(','));
    for (const QString &entry : installed) {
        if (entry.trimmed() == scheme)
            return true;
    }
    return false;
}

bool UrlOpener::openURL(const QUrl &url)
{
    if (!canOpenURL(url))
        return false;
    m_opened.append(url);
    if (m_handsToDesktop)
        QDesktopServices::openUrl(url);
    return true;
}

QUrl UrlOpener::telephoneUrl(const QString &number)
{
    QString dialled;
    for (const QChar c : number.trimmed()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            dialled.append(c);
        else if (c == QLatin1Char('+') && dialled.isEmpty())
            dialled.append(c);
    }
    if (dialled.isEmpty() || dialled == QLatin1String("+"))
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(dialled);
    return url;
}
