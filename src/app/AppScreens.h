#pragma once

// Registers the screens the shell opens by name (tab roots, login screen).
class AppScreens
{
public:
    static void registerAll();
};
