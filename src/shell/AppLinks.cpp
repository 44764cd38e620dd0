#include "AppLinks.h"

#include "LoginGate.h"

#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/Window.h"

#include <QHash>

namespace {
QHash<QString, AppLinks::Handler> &handlers()
{
    static QHash<QString, AppLinks::Handler> links;
    return links;
}
} // namespace

void AppLinks::registerLink(const QString &name, Handler handler)
{
    handlers().insert(name.toLower(), std::move(handler));
}

QStringList AppLinks::names()
{
    QStringList all = handlers().keys();
    all.sort();
    return all;
}

bool AppLinks::open(const QUrl &url)
{
    if (url.scheme().compare(Scheme, Qt::CaseInsensitive) != 0)
        return false;
    const auto it = handlers().constFind(url.host().toLower());
    if (it == handlers().constEnd())
        return false;
    it.value()(QUrlQuery(url));
    return true;
}

void AppLinks::push(ViewController *screen)
{
    Window *window = Window::keyWindow();
    auto *tabs = window ? qobject_cast<TabBarController *>(window->rootViewController()) : nullptr;
    auto *stack = tabs ? qobject_cast<NavigationController *>(tabs->selectedViewController()) : nullptr;
    if (!stack) {
        delete screen;
        return;
    }
    LoginGate::push(stack->topViewController(), screen);
}
