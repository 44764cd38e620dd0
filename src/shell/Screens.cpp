/*
 * Holds two process-wide registries keyed by class name: factories and placeholder titles.
 * Registering a real screen removes its placeholder, and a placeholder is ignored once a real
 * screen exists, so a name never has both. create() prefers the factory and falls back to a bare
 * ViewController.
 */
#include "Screens.h"

#include "platform/ViewController.h"

#include <QHash>

namespace {
QHash<QString, Screens::Factory> &factories()
{
    static QHash<QString, Screens::Factory> registry;
    return registry;
}

QHash<QString, QString> &placeholderTitles()
{
    static QHash<QString, QString> titles;
    return titles;
}
} // namespace

void Screens::registerScreen(const QString &className, Factory factory)
{
    placeholderTitles().remove(className);
    factories().insert(className, std::move(factory));
}

void Screens::registerPlaceholder(const QString &className, const QString &title)
{
    // Keeps the rule that a name with a real factory has no placeholder title.
    if (!factories().contains(className))
        placeholderTitles().insert(className, title);
}

ViewController *Screens::create(const QString &className, const Inputs &inputs)
{
    ViewController *screen = nullptr;
    const auto it = factories().constFind(className);
    if (it != factories().constEnd()) {
        screen = it.value()();
    } else {
        screen = new ViewController;
        screen->setObjectName(className);
        // value() gives an empty title for a name that was never registered.
        screen->setTitle(placeholderTitles().value(className));
    }
    for (auto input = inputs.constBegin(); input != inputs.constEnd(); ++input)
        screen->setProperty(input.key().toUtf8().constData(), input.value());
    return screen;
}

bool Screens::isRegistered(const QString &className)
{
    return factories().contains(className);
}
