#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Opens URLs in other apps: the dialler, maps, web pages. Whether an app can take a URL comes
// from its scheme: telephone, web and mail links always; any other scheme only when the setting
// "apps/schemes" lists it (comma-separated, for instance "baidumap"), since the desktop has no
// way to ask which phone apps are installed. Every URL opened is recorded, then handed to the
// desktop unless that is switched off (tests switch it off).
class UrlOpener
{
public:
    static UrlOpener &shared();

    bool canOpenURL(const QUrl &url) const;
    // False, and nothing opened, when no app takes the URL.
    bool openURL(const QUrl &url);

    QList<QUrl> openedUrls() const { return m_opened; }
    void setHandsToDesktop(bool on) { m_handsToDesktop = on; }
    void reset() { m_opened.clear(); }

    // A telephone URL, "tel:" followed by the number's digits (a leading "+" kept): spaces, dashes and
    // anything else that cannot be dialled are dropped, so text from a server cannot change
    // what the URL does. Empty when the number has no digit.
    static QUrl telephoneUrl(const QString &number);

private:
    QList<QUrl> m_opened;
    bool m_handsToDesktop = true;
};
