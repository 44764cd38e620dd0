/*
 * Drives the map screens and the scanner end to end against one sandbox server started for the
 * whole run. Each case builds its own AppHarness, points it at the sandbox and starts the app
 * through the launch helper. The helper fixes the device location, declares one installed map app
 * and stores a session, then returns the home screen. The rescue case checks the located city, the
 * hotline alert and a report sent through the app's URL scheme. The shop case pushes the location
 * screen with a listed shop's coordinates and checks the Baidu Maps link, and the scanner case
 * checks its fallback label.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/UrlOpener.h"
#include "shell/AppDelegate.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"
#include "shops/FindLocationViewController.h"
#include "shops/FirstPageViewController.h"
#include "shops/RescueViewController.h"
#include "shops/ScanningViewController.h"
#include "shops/UserMap.h"

#include <QPushButton>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The map screens and the scanner against the real sandbox: road rescue from the home page's
// grid with a rescue report, a shop's location from its record, and the scanner.
class TestMapsRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;

    // Returns the root screen of the first tab, or null when that tab is no navigation stack or
    // has no first screen; value(0) gives null instead of asserting on an empty list.
    static FirstPageViewController *launch(AppHarness &app)
    {
        // This coordinate reappears as the origin expected in the Baidu Maps direction link
        // checked in shopLocation, so the two must change together.
        app.setConfig(QStringLiteral("location/fixed"), QStringLiteral("39.827002,116.289711"));
        // Only the baidumap scheme is declared, which is what makes the navigation sheet list the
        // Baidu entry that shopLocation taps.
        app.setConfig(QStringLiteral("apps/schemes"), QStringLiteral("baidumap"));
        app.setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        // The demo account's session in the sample world.
        app.setStoredDefault(QStringLiteral("username"), QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"));
        // The config and stored defaults above are all set before this call, so the starting app
        // already sees them.
        app.launch();
        auto *stack = qobject_cast<NavigationController *>(app.tabBar()->viewControllers().value(0));
        return stack ? qobject_cast<FirstPageViewController *>(stack->viewControllers().value(0)) : nullptr;
    }

private slots:
    // The sandbox is held on the heap so that cleanupTestCase can destroy it once every case has
    // run.
    void initTestCase()
    {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), "velmora-sandbox did not start");
    }
    void cleanupTestCase() { m_sandbox.reset(); }

    void rescueFromTheHomeGrid()
    {
        AppHarness app;
        app.useServer(m_sandbox->baseUrl());
        FirstPageViewController *home = launch(app);
        QVERIFY(home);
        // The grid entry is found by its label text, not by an object name.
        app.click(app.button(QStringLiteral("救援")));
        auto *rescue = app.top<RescueViewController>();
        QVERIFY(rescue);
        // The rescue screen fills its location text asynchronously from the fixed coordinate, so
        // the case waits for the city name instead of reading it at once.
        QVERIFY(AppHarness::waitFor([rescue] { return rescue->nowLocationText() == QStringLiteral("北京市"); }));
        app.screenshot(QStringLiteral("e2e-rescue"));

        app.click(rescue->naviButton());
        QVERIFY(app.waitForAlert());
        // The alert raised by the navigation button carries the hotline number as its message.
        QCOMPARE(app.alert()->message(), QStringLiteral("186-0011-0122"));
        app.screenshot(QStringLiteral("e2e-rescue-hotline"));
        app.tapAlert(QStringLiteral("取消"));

        // The form, through the application's scheme, sends a report the sandbox takes.
        app.navigation()->popViewController(false);
        // The rescue screen is popped first, so this scheme link opens a fresh one showing its
        // form; openURL must report that the app took the link.
        QVERIFY(app.delegate()->openURL(QUrl(QStringLiteral("velmorayangche://rescuereport")), QString()));
        // Fetched again because the earlier pointer belonged to the popped screen.
        rescue = app.top<RescueViewController>();
        QVERIFY(rescue && rescue->isFormShown());
        QVERIFY(AppHarness::waitFor([rescue] { return rescue->textField2()->text() == QStringLiteral("北京市"); }));
        app.type(rescue->textField1(), QStringLiteral("车辆抛锚，需要拖车"));
        // Waits for the form's background to settle at the top before the screenshot is taken.
        QVERIFY(AppHarness::waitFor([rescue] { return rescue->bgView()->y() == 0; }));
        app.screenshot(QStringLiteral("e2e-rescue-form"));
        app.click(app.button(QStringLiteral("发送救援信息")));
        QVERIFY(app.waitForAlert());
        QCOMPARE(app.alert()->message(), QStringLiteral("发送成功"));
        // A successful send closes the form and clears the description, so a second report starts
        // empty.
        QVERIFY(!rescue->isFormShown());
        QVERIFY(rescue->textField1()->text().isEmpty());
    }

    // A shop of the home page's list on the map, as its shop page opens it, with the
    // navigation sheet handing off to Baidu Maps.
    void shopLocation()
    {
        AppHarness app;
        app.useServer(m_sandbox->baseUrl());
        FirstPageViewController *home = launch(app);
        QVERIFY(home);
        // The home list arrives from the sandbox asynchronously; the first shown shop is used only
        // after the list is filled.
        QVERIFY(AppHarness::waitFor([home] { return !home->shownShops().isEmpty(); }));
        const RecommendShopModel shop = home->shownShops().first();
        QVERIFY(!shop.gps_lat.isEmpty() && !shop.gps_lon.isEmpty());
        // The longitude goes in as baidux and the latitude as baiduy, the same order as the fixed
        // location string's reverse.
        LoginGate::push(home, Screens::create(QStringLiteral("FindLocationViewController"),
                                              {{QStringLiteral("baidux"), shop.gps_lon},
                                               {QStringLiteral("baiduy"), shop.gps_lat},
                                               {QStringLiteral("shopName"), shop.shop_name}}));
        auto *location = app.top<FindLocationViewController>();
        QVERIFY(location);
        // The map needs the device location before the direction link can carry an origin.
        QVERIFY(AppHarness::waitFor([location] { return location->map()->location().has_value(); }));
        // Exactly one annotation is expected: the shop's own pin.
        QCOMPARE(location->map()->mapView()->annotations().size(), 1);
        app.screenshot(QStringLiteral("e2e-shop-location"));

        app.click(app.button(QStringLiteral("导航")));
        QVERIFY(app.waitForAlert());
        QCOMPARE(app.alert()->actionTitles(),
                 QStringList({QStringLiteral("苹果地图"), QStringLiteral("百度地图"), QStringLiteral("取消")}));
        app.screenshot(QStringLiteral("e2e-shop-location-sheet"));
        app.tapAlert(QStringLiteral("百度地图"));
        // UrlOpener lists the URLs the app asked to open; tapping the Baidu entry must add exactly
        // one.
        QCOMPARE(UrlOpener::shared().openedUrls().size(), 1);
        // The origin is the fixed location as latitude then longitude, matching the value set in
        // launch.
        QVERIFY(UrlOpener::shared().openedUrls().first().toString().startsWith(
            QStringLiteral("baidumap://map/direction?origin=latlng:39.827002,116.289711")));
    }

    void scannerWithoutCamera()
    {
        AppHarness app;
        app.useServer(m_sandbox->baseUrl());
        QVERIFY(launch(app));
        QVERIFY(app.delegate()->openURL(QUrl(QStringLiteral("velmorayangche://scan")), QString()));
        auto *scanner = app.top<ScanningViewController>();
        QVERIFY(scanner);
        // The label is visible exactly when the scanner reports no camera, so the check holds on
        // machines with or without one.
        QCOMPARE(scanner->unavailableLabel()->isVisible(), !scanner->scanner()->hasCamera());
        app.screenshot(QStringLiteral("e2e-scanner"));
    }
};

QTEST_MAIN(TestMapsRoad)
#include "tst_maps.moc"
