#pragma once

#include <QPushButton>
#include <QSize>
#include <QString>

class ViewController;

// The navigation-bar set-up the screens share: the black bar style with white items and a
// back item titled "返回" for the screens pushed above, or only the back item; and the bar's
// background picture, which belongs to the whole stack.
class NavigationStyle
{
public:
    static void applyBlack(ViewController *screen, bool withBackItem = true);
    static void setBackItem(ViewController *screen);
    static void setBarImage(ViewController *screen, const QString &imageName);
    static void setShadowHidden(ViewController *screen);
    // A right bar item of white text on the bar, of the given size, that runs `onTap`.
    template <class Screen>
    static QPushButton *setRightTextItem(Screen *screen, const char *objectName, const QString &title,
                                         const QSize &size, void (Screen::*onTap)())
    {
        QPushButton *button = makeRightTextItem(screen, objectName, title, size);
        QObject::connect(button, &QPushButton::clicked, screen, onTap);
        return button;
    }

private:
    static QPushButton *makeRightTextItem(ViewController *screen, const char *objectName, const QString &title,
                                          const QSize &size);
};
