#pragma once

#include <QString>
#include <functional>

class ViewController;

// Makes screens by class name for the shell, which must open screens that live in the
// areas above it (the tab roots, the login screen). The application registers the real
// ones at start; a name nobody registered gives an empty screen with that name.
class Screens
{
public:
    using Factory = std::function<ViewController *()>;

    static void registerScreen(const QString &className, Factory factory);
    static ViewController *create(const QString &className);
    static bool isRegistered(const QString &className);
};
