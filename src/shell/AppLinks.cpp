#include "AppLinks.h"

#include "LoginGate.h"

#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/Window.h"

#include <QHash>

namespace {
// What a screen opened by a link keeps of it: the link, in the form links are compared.
constexpr char OpenedByLinkProperty[] = "velmoraOpenedByLink";

QHash<QString, AppLinks::Handler> &handlers()
{
    static QHash<QString, AppLinks::Handler> links;
    return links;
}

// The navigation stack of the selected tab, where links open their screens.
NavigationController *selectedStack()
{
    Window *window = Window::keyWindow();
    auto *tabs = window ? qobject_cast<TabBarController *>(window->rootViewController()) : nullptr;
    return tabs ? qobject_cast<NavigationController *>(tabs->selectedViewController()) : nullptr;
}

ViewController *selectedTopScreen()
{
    NavigationController *stack = selectedStack();
    return stack ? stack->topViewController() : nullptr;
}

// What a person sees in front: the pop-ups laid over the window's screens (a link may open
// one of those rather than a screen), then the top screen of the selected tab.
QList<QWidget *> inFront()
{
    QList<QWidget *> front;
    if (Window *window = Window::keyWindow()) {
        const QObjectList layers = window->children();
        for (auto it = layers.crbegin(); it != layers.crend(); ++it) {
            auto *layer = qobject_cast<QWidget *>(*it);
            if (!layer || qobject_cast<ViewController *>(layer))
                break;
            if (layer->isVisible() && layer->property("windowOverlay").toBool())
                front.append(layer);
        }
    }
    if (ViewController *screen = selectedTopScreen())
        front.append(screen);
    return front;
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
    // A link whose screen or pop-up is already in front opens nothing more: the same link
    // given again (twice by another app, or a burst of it) never stacks copies of one screen.
    const QString link = url.toString(QUrl::FullyEncoded);
    const QList<QWidget *> before = inFront();
    for (QWidget *shown : before)
        if (shown->property(OpenedByLinkProperty).toString() == link)
            return true;
    it.value()(QUrlQuery(url));
    for (QWidget *opened : inFront())
        if (!before.contains(opened))
            opened->setProperty(OpenedByLinkProperty, link);
    return true;
}

void AppLinks::push(ViewController *screen)
{
    NavigationController *stack = selectedStack();
    if (!stack) {
        delete screen;
        return;
    }
    LoginGate::push(stack->topViewController(), screen);
}
