#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <functional>

class ViewController;

// An action handed to a screen as an input (a list's reload action, a completion). The screen
// declares it as Q_PROPERTY(ScreenBlock block READ block WRITE setBlock) (an action cannot be
// compared, so not as a MEMBER); the opener passes
// {"block", QVariant::fromValue(ScreenBlock(...))} with the other inputs. A screen runs its
// block only when one was given.
using ScreenBlock = std::function<void()>;
Q_DECLARE_METATYPE(ScreenBlock)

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
