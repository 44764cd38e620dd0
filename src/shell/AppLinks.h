#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

class ViewController;

// Ways in to the screens that no control of the application opens: URLs of the application's
// own scheme, velmorayangche://<name>?<inputs>, handed to the application like any return
// from another app. The application registers each name with what it opens; the application
// delegate offers every incoming URL here first.
class AppLinks
{
public:
    static inline const QString Scheme = QStringLiteral("velmorayangche");
    using Handler = std::function<void(const QUrlQuery &inputs)>;

    static void registerLink(const QString &name, Handler handler);
    static QStringList names();

    // Opens what a URL of the application's scheme names. False for any other URL, which is
    // left to the other receivers (payment and share returns). When the screen in front, or a
    // pop-up laid over the window, was opened by the same URL, nothing more is opened.
    static bool open(const QUrl &url);

    // Pushes a screen onto the stack of the selected tab, with the tab bar hidden. Without a
    // tab bar on screen (the welcome pages) the screen is dropped.
    static void push(ViewController *screen);
};
