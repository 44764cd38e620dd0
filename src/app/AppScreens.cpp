#include "AppScreens.h"

#include "account/LoginViewController.h"
#include "account/PersonViewController.h"
#include "orders/NewVIPViewController.h"
#include "shell/Screens.h"
#include "shops/FirstPageViewController.h"

void AppScreens::registerAll()
{
    Screens::registerScreen(QStringLiteral("FirstPageViewController"), [] { return new FirstPageViewController; });
    Screens::registerScreen(QStringLiteral("NewVIPViewController"), [] { return new NewVIPViewController; });
    Screens::registerScreen(QStringLiteral("PersonViewController"), [] { return new PersonViewController; });
    Screens::registerScreen(QStringLiteral("LoginViewController"), [] { return new LoginViewController; });
}
