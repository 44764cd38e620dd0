/*
 * Shows a shop on a map and offers driving directions. The shop's position comes from the baidux
 * and baiduy text properties. shopLocation parses them each time they are needed, so a screen
 * without readable text shows no pin and answers "导航" with a tip. daoHang builds an action sheet
 * whose entries carry ready-made URLs and the placeText, and hands them to OutsideLink::openMap.
 */
#include "FindLocationViewController.h"

#include "UserMap.h"

#include "platform/AlertController.h"
#include "platform/UrlOpener.h"
#include "shell/NavigationStyle.h"
#include "shell/OutsideLink.h"
#include "shell/ReplyTip.h"

#include <QPointer>
#include <cmath>

namespace {
// A coordinate in a map hand-off: "%f" (six decimals, no locale).
QString degreesText(double degrees)
{
    return QString::asprintf("%f", degrees);
}

// The shop's coordinates go to the map apps at single precision.
double single(double degrees)
{
    // Cuts the value to float precision, about seven significant digits, before it is printed with
    // six decimals.
    return double(float(degrees));
}

std::optional<double> coordinate(const QString &text, double limit)
{
    // Text that is not a number, an infinity, NaN or a value beyond plus or minus the limit gives
    // no coordinate; for example "91" as a latitude (limit 90) is refused.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return value;
}
} // namespace

FindLocationViewController::FindLocationViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("FindLocationViewController"));
    setTitle(QStringLiteral("商家位置"));
}

std::optional<Location> FindLocationViewController::shopLocation() const
{
    const std::optional<double> latitude = coordinate(baiduy, 90);
    const std::optional<double> longitude = coordinate(baidux, 180);
    if (!latitude || !longitude)
        return std::nullopt;
    return Location{*latitude, *longitude};
}

QString FindLocationViewController::placeText(const Location &shop) const
{
    QStringList lines;
    // A blank name or address is left out rather than leaving an empty line. The coordinates line
    // is always there.
    for (const QString &line : {shopName.trimmed(), shopAddr.trimmed()})
        if (!line.isEmpty())
            lines << line;
    lines << degreesText(shop.latitude) + QStringLiteral(", ") + degreesText(shop.longitude);
    return lines.join(QLatin1Char('\n'));
}

QUrl FindLocationViewController::appleMapsUrl(const Location &shop)
{
    // From the current location to the shop, driving.
    return QUrl(QStringLiteral("https://maps.apple.com/?saddr=Current%20Location&daddr=")
                    + degreesText(single(shop.latitude)) + QLatin1Char(',') + degreesText(single(shop.longitude))
                    + QStringLiteral("&dirflg=d"),
                QUrl::StrictMode);
}

QUrl FindLocationViewController::baiduMapsUrl(const Location &from, const Location &shop)
{
    const QString text = QStringLiteral("baidumap://map/direction?origin=latlng:%1,%2|name:当前位置"
                                        "&destination=latlng:%3,%4|name:目标位置&mode=driving")
                             .arg(degreesText(from.latitude), degreesText(from.longitude),
                                  degreesText(single(shop.latitude)), degreesText(single(shop.longitude)));
    // Encoded as a URL query allows: what is not allowed there ("|", the Chinese names) is
    // percent-encoded.
    return QUrl::fromEncoded(QUrl::toPercentEncoding(text, "!$&'()*+,-./:;=?@_~"), QUrl::StrictMode);
}

void FindLocationViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    NavigationStyle::setRightTextItem(this, "daoHangButton", QStringLiteral("导航"), QSize(40, 30),
                                      &FindLocationViewController::daoHang);

    // The map is made once, when the view loads; viewWillAppear and viewWillDisappear pass the
    // events on to it.
    m_map = new UserMap(this, true);
}

void FindLocationViewController::viewWillAppear(bool)
{
    m_map->viewWillAppear();
    // One pin for the shop, however often the screen comes back.
    if (m_pinAdded)
        return;
    // With no readable position no pin is added and m_pinAdded stays false, so each later
    // appearance tries again.
    if (const std::optional<Location> shop = shopLocation()) {
        m_map->mapView()->addAnnotation({*shop, shopName});
        m_pinAdded = true;
    }
}

void FindLocationViewController::viewWillDisappear(bool)
{
    m_map->viewWillDisappear();
}

void FindLocationViewController::daoHang()
{
    const std::optional<Location> shop = shopLocation();
    if (!shop) {
        ReplyTip::show(this, QStringLiteral("暂无商家位置"));
        return;
    }
    AlertController *sheet = AlertController::actionSheet(QString(), QString());
    const QString place = placeText(*shop);
    // The actions may run after the screen is gone. The QPointer turns null then, and the action
    // does nothing.
    const QPointer<FindLocationViewController> self(this);
    sheet->addAction(QStringLiteral("苹果地图"), AlertController::ActionStyle::Default,
                     [self, url = appleMapsUrl(*shop), place] {
                         if (self)
                             OutsideLink::openMap(self, url, place);
                     });
    // Baidu Maps needs the user's own position as the start: offered once it is known.
    const std::optional<Location> here = m_map->location();
    // The Baidu entry needs both the user's position and an app that handles the baidumap scheme.
    // Otherwise the sheet offers only Apple Maps and cancel.
    if (here && UrlOpener::shared().canOpenURL(QUrl(QStringLiteral("baidumap://"))))
        sheet->addAction(QStringLiteral("百度地图"), AlertController::ActionStyle::Default,
                         [self, url = baiduMapsUrl(*here, *shop), place] {
                             if (self)
                                 OutsideLink::openMap(self, url, place);
                         });
    sheet->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
    sheet->present(this);
}
