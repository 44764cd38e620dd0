/*
 * Applies the shared navigation-bar looks through the screen's navigation controller. Bar changes
 * are skipped when the screen is null or belongs to no navigation stack. Item changes go on the
 * screen's own navigation item, so setBackItem and makeRightTextItem need a non-null screen.
 */
#include "NavigationStyle.h"

#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Theme.h"

namespace {
NavigationBar *barOf(ViewController *screen)
{
    // A screen outside any navigation stack yields null, so the bar setters below do nothing.
    NavigationController *navigation = screen ? screen->navigationController() : nullptr;
    return navigation ? navigation->navigationBar() : nullptr;
}
} // namespace

void NavigationStyle::applyBlack(ViewController *screen, bool withBackItem)
{
    if (NavigationBar *bar = barOf(screen)) {
        bar->setBarStyle(NavigationBar::Style::Black);
        bar->setTintColor(Qt::white);
    }
    if (withBackItem)
        setBackItem(screen);
}

void NavigationStyle::setBackItem(ViewController *screen)
{
    screen->navigationItem()->setBackTitle(QStringLiteral("返回"));
}

void NavigationStyle::setBarImage(ViewController *screen, const QString &imageName)
{
    if (NavigationBar *bar = barOf(screen))
        bar->setBackgroundImage(imageName);
}

void NavigationStyle::setShadowHidden(ViewController *screen)
{
    if (NavigationBar *bar = barOf(screen))
        bar->setShadowHidden(true);
}

QPushButton *NavigationStyle::makeRightTextItem(ViewController *screen, const char *objectName, const QString &title,
                                                const QSize &size)
{
    // The button is returned so the caller can connect its tap, as setRightTextItem does.
    auto *button = new QPushButton(title);
    button->setObjectName(QString::fromLatin1(objectName));
    Theme::setRole(button, "lightBarButton");
    button->setFixedSize(size);
    button->setCursor(Qt::PointingHandCursor);
    screen->navigationItem()->setRightItem(button);
    return button;
}
