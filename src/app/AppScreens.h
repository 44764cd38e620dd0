#pragma once

// Registers the screens the shell opens by name (tab roots, login screen), and the screens
// reached through the application's URL scheme.
class AppScreens
{
public:
    static void registerAll();

private:
    static void registerLinks();
};
