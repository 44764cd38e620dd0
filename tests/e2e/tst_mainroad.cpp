#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "account/LoginViewController.h"
#include "garage/MyCarViewController.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "shell/IsLogin.h"
#include "shops/FirstPageViewController.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

// Across the home page, the login and the garage against the sandbox: a logged-out owner
// taps the home page's garage button, logs in with the demo account, comes back to the home
// page, which reloads and learns about the car, and then reaches the garage.
class TestMainRoad : public QObject
{
    Q_OBJECT

    SandboxProcess sandbox;

private slots:
    void initTestCase() { QVERIFY2(sandbox.start(), "velmora-sandbox did not start"); }

    void loginFromTheHomePageThenTheGarage()
    {
        AppHarness harness;
        harness.useServer(sandbox.baseUrl());
        harness.setConfig(QStringLiteral("location/fixed"), QStringLiteral("39.827002,116.289711"));
        harness.launchToTabBar();
        QVERIFY(harness.top<FirstPageViewController>());
        QVERIFY(!IsLogin::sharedManager()->isLog);

        // Logged out, the garage button opens the login screen.
        harness.click(harness.find<QAbstractButton>(QStringLiteral("addMyCarButton")));
        QVERIFY(AppHarness::waitFor([&] { return harness.top<LoginViewController>() != nullptr; }));
        harness.type(harness.find<QLineEdit>(QStringLiteral("username")), QStringLiteral("13800000000"));
        harness.type(harness.find<QLineEdit>(QStringLiteral("password")), QStringLiteral("velmora123"));
        harness.click(harness.find<QAbstractButton>(QStringLiteral("loginButton")));

        // The login returns to the tab's root; the stale home data are asked again and
        // tell that the demo owner has a car.
        QVERIFY(AppHarness::waitFor([&] { return harness.top<FirstPageViewController>() != nullptr; }));
        QVERIFY(IsLogin::sharedManager()->isLog);
        QCOMPARE(IsLogin::sharedManager()->phone, QStringLiteral("13800000000"));
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->isCar && !IsLogin::sharedManager()->refresh; }));

        harness.click(harness.find<QAbstractButton>(QStringLiteral("addMyCarButton")));
        auto *garage = harness.top<MyCarViewController>();
        QVERIFY(garage);
        QVERIFY(AppHarness::waitFor([&] { return garage->dataArray().size() == 2; }));
        QVERIFY(harness.tabBar()->isTabBarHidden());
        harness.screenshot(QStringLiteral("e2e_mainroad_garage"));

        // Back on the home page the tab bar shows again.
        harness.navigation()->popViewController(false);
        QVERIFY(harness.top<FirstPageViewController>());
        QVERIFY(!harness.tabBar()->isTabBarHidden());
    }
};

QTEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
