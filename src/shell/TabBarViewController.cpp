/*
 * Builds the tab bar from a fixed table. Each row gives a title, the class name of the root screen
 * made through Screens, the normal and selected tab images, and an optional bar background. The
 * stacks are handed over in table order, so the first row is the first tab.
 */
#include "TabBarViewController.h"

#include "Screens.h"

#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Theme.h"

namespace {
// All fields point at string literals; a barImage of "" means the bar keeps its own background.
struct Tab
{
    const char *title;
    const char *rootScreen;
    const char *selectedImage;
    const char *normalImage;
    const char *barImage;
};

const Tab Tabs[] = {
    {"首页", "FirstPageViewController", "shouyeSelect", "shouyeNormal", ""},
    {"VIP", "NewVIPViewController", "buyShopSelect", "buyShopNormal", "navibarback"},
    {"个人", "PersonViewController", "forMeSelect", "forMeNormal", "naviTOU"},
};
} // namespace

TabBarViewController::TabBarViewController(QWidget *parent) : TabBarController(parent)
{
    setObjectName(QStringLiteral("TabBarViewController"));
}

void TabBarViewController::viewDidLoad()
{
    setBarBackgroundColor(Qt::white);
    setTintColor(Theme::color(Theme::Brand));
    QList<ViewController *> stacks;
    for (const Tab &tab : Tabs) {
        // Created by name, so a root screen not yet registered becomes an empty placeholder screen
        // rather than a failure.
        auto *navigation = new NavigationController(Screens::create(QString::fromUtf8(tab.rootScreen)));
        navigation->setTabBarItem({QString::fromUtf8(tab.title), QString::fromUtf8(tab.normalImage),
                                   QString::fromUtf8(tab.selectedImage)});
        // Only the first character is tested; the first tab's empty string skips the call.
        if (*tab.barImage)
            navigation->navigationBar()->setBackgroundImage(QString::fromUtf8(tab.barImage));
        stacks.append(navigation);
    }
    setViewControllers(stacks);
}
