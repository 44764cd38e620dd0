#include "Screens.h"

#include "platform/ViewController.h"

#include <QHash>

namespace {
QHash<QString, Screens::Factory> &factories()
{
    static QHash<QString, Screens::Factory> registry;
    return registry;
}
} // namespace

void Screens::registerScreen(const QString &className, Factory factory)
{
    factories().insert(className, std::move(factory));
}

ViewController *Screens::create(const QString &className)
{
    const auto it = factories().constFind(className);
    if (it != factories().constEnd())
        return it.value()();
    auto *screen = new ViewController;
    screen->setObjectName(className);
    return screen;
}

bool Screens::isRegistered(const QString &className)
{
    return factories().contains(className);
}
