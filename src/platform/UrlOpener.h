#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class QObject;

// Opens URLs in other apps: the dialler, maps, web pages. Whether an app can take a URL comes
// from its scheme: telephone, web and mail links always; any other scheme only when the setting
// "apps/schemes" lists it (comma-separated, for instance "baidumap"), since the desktop has no
// way to ask which phone apps are installed. Every URL opened is recorded, then handed to the
// desktop, which answers whether one of its applications took it.
class UrlOpener
{
public:
    // Whether an application of the desktop took the URL, told once, now or later.
    using Answer = std::function<void(bool taken)>;
    // How URLs reach the desktop (tests put a stand-in in its place).
    using Desktop = std::function<void(const QUrl &url, Answer answer)>;

    static UrlOpener &shared();

    bool canOpenURL(const QUrl &url) const;
    // Hands the URL on. False, and nothing opened, when no app takes its scheme. When nothing
    // took it (no app for the scheme, or the desktop has no handler for it) `unhandled` runs
    // on a later turn of the event loop, unless `context` has been destroyed by then.
    bool openURL(const QUrl &url, QObject *context = nullptr, std::function<void()> unhandled = nullptr);

    QList<QUrl> openedUrls() const { return m_opened; }
    // Puts a stand-in in place of the desktop; an empty one brings the desktop back.
    void setDesktop(Desktop desktop) { m_desktop = std::move(desktop); }
    void reset() { m_opened.clear(); }

    // A telephone URL, "tel:" followed by the digits of the first number in the text (a
    // leading "+" kept). Spaces, dashes and brackets inside a number are dropped; anything
    // else ends it ("0531-88886666/13912345678", "0531-88886666转801" and "110;x" dial the
    // first number only), and so does a gap before a group that would make the number longer
    // than its kind has (a 400 number ten digits, a mobile eleven, one with an area code
    // eleven or twelve, a local one eight: "8888 6666 139 1234 5678" dials 88886666), so two
    // numbers are never joined into one that belongs to nobody, and text from a server cannot
    // change what the URL does. Empty when the text has no digit.
    static QUrl telephoneUrl(const QString &number);

private:
    static void openOnDesktop(const QUrl &url, Answer answer);

    QList<QUrl> m_opened;
    Desktop m_desktop;
};
