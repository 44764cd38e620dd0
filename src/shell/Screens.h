#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class ViewController;

// Makes screens by class name, so a screen can open another that lives in an area above it
// or that is not built yet (the tab roots, the login screen, the shop pages). The application
// registers the real ones at start.
//
// A screen opened by name takes its inputs as Qt properties: it declares each one with
// Q_PROPERTY (MEMBER is enough), and create() sets them from `inputs` after making it.
//
// A name registered as a placeholder, or not registered at all, gives an empty screen of that
// name (titled when a placeholder title is known) that keeps its inputs as dynamic
// properties. Registering the real screen later replaces the placeholder; openers do not
// change.
class Screens
{
public:
    using Factory = std::function<ViewController *()>;
    using Inputs = QVariantMap;

    static void registerScreen(const QString &className, Factory factory);
    static void registerPlaceholder(const QString &className, const QString &title);
    static ViewController *create(const QString &className, const Inputs &inputs = Inputs());
    static bool isRegistered(const QString &className);
};
