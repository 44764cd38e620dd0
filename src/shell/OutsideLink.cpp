/*
 * Opens phone and map links through the system URL opener, with a tip naming the number or place
 * for the user to act on by hand.
 */
#include "OutsideLink.h"

#include "ReplyTip.h"

#include "platform/UrlOpener.h"

#include <QPointer>
#include <QWidget>

namespace {
void openOrTell(QWidget *screen, const QUrl &url, const QString &message)
{
    // The screen is held by a QPointer, so the tip is skipped once the screen has closed.
    UrlOpener::shared().openURL(url, screen, [screen = QPointer<QWidget>(screen), message] {
        if (screen)
            ReplyTip::show(screen, message);
    });
}
} // namespace

bool OutsideLink::call(QWidget *screen, const QString &number)
{
    const QUrl url = UrlOpener::telephoneUrl(number);
    // An empty URL means the number made no telephone link, and nothing is tried.
    if (url.isEmpty())
        return false;
    openOrTell(screen, url, cannotCallMessage(number.trimmed()));
    return true;
}

void OutsideLink::openMap(QWidget *screen, const QUrl &url, const QString &place)
{
    openOrTell(screen, url, cannotOpenMapMessage(place));
}

QString OutsideLink::cannotCallMessage(const QString &number)
{
    return QStringLiteral("本机无法拨打电话，请手动拨打：\n") + number;
}

QString OutsideLink::cannotOpenMapMessage(const QString &place)
{
    return QStringLiteral("本机无法打开地图，商家位置：\n") + place;
}
