/*
 * Drives the maintenance and inspection shop lists through AppHarness against one SandboxProcess,
 * created in initTestCase and destroyed in cleanupTestCase, while each slot builds its own harness
 * on the stack. launch points the app at the sandbox, fixes its position, optionally starts it
 * logged in with a stored token, and waits for the city to resolve before returning the home
 * screen. pullAndWait loads more pages through the table's refresh footer. The first slot pages
 * through the care list, filters it by area and hits the login gate; the second opens the
 * inspection list logged in and reaches a shop's detail screen.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "platform/DropDownMenu.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shops/AnnuallyViewController.h"
#include "shops/CareViewController.h"
#include "shops/FirstPageViewController.h"
#include "shops/ServiceListViewController.h"

#include <QPushButton>
#include <QTest>

// The service shop lists against the real sandbox: opened from the home page, paged through,
// narrowed to an area, and a shop opened behind the login gate.
class TestShopLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;

    // Returns null when the first tab is not a NavigationController rooted at
    // FirstPageViewController, or when the city id never becomes "1"; callers check with QVERIFY.
    FirstPageViewController *launch(AppHarness &app, const QString &token = QString())
    {
        app.useServer(m_sandbox->baseUrl());
        app.setConfig(QStringLiteral("location/fixed"), QStringLiteral("39.827002,116.289711"));
        // Stored before launch, so the app comes up logged in; the inspection slot checks isLog
        // right after.
        if (!token.isEmpty())
            app.setStoredDefault(QStringLiteral("username"), token);
        app.launchToTabBar();
        // QList::value gives a null pointer for an empty list, so a missing tab or root screen
        // yields null rather than a crash.
        auto *stack = qobject_cast<NavigationController *>(app.tabBar()->viewControllers().value(0));
        auto *home = stack ? qobject_cast<FirstPageViewController *>(stack->viewControllers().value(0)) : nullptr;
        // The city of the position is known before a list is opened, as a person would wait for it.
        if (!AppHarness::waitFor([] { return IsLogin::sharedManager()->cityid == QLatin1String("1"); }))
            return nullptr;
        return home;
    }


    // Scrolls to the end and clicks the footer's button to load the next page, then waits until at
    // least rows entries are held; for example two calls with 20 and 30 take a first page of 10 to
    // 30 entries.
    static bool pullAndWait(ServiceListViewController *list, int rows)
    {
        list->tableView()->scrollToBottom();
        QTest::mouseClick(list->footer()->findChild<QPushButton *>(), Qt::LeftButton);
        return AppHarness::waitFor([list, rows] { return list->dataArray().size() >= rows; });
    }

private slots:
    void initTestCase()
    {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), "velmora-sandbox did not start");
    }
    void cleanupTestCase()
    {
        m_sandbox.reset();
    }

    void maintenanceListPagesAndFiltersByArea()
    {
        AppHarness app;
        FirstPageViewController *home = launch(app);
        QVERIFY(home);
        // The home screen's entry to the care list is found by its object name.
        auto *care = home->findChild<QAbstractButton *>(QStringLiteral("button1"));
        QVERIFY(care);
        app.click(care);
        auto *list = app.top<CareViewController>();
        QVERIFY(list);

        // Three pages of ten, nearest first.
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray().size() == 10; }));
        QVERIFY(pullAndWait(list, 20));
        QVERIFY(pullAndWait(list, 30));
        // Three loads of ten entries leave page() at 3.
        QCOMPARE(list->page(), 3);
        QVERIFY(!list->dataArray().first().distance_str.isEmpty());

        DropDownMenu *menu = list->menu();
        QVERIFY(menu);
        QCOMPARE(list->meunArray1().first(), QStringLiteral("全部"));
        QVERIFY(list->meunArray1().contains(QStringLiteral("海淀区")));
        QTest::mouseClick(menu->columnButton(0), Qt::LeftButton);
        QVERIFY(menu->list());
        QVERIFY(AppHarness::waitFor([list] { return !list->tableView()->visibleCells().isEmpty(); }));
        app.screenshot(QStringLiteral("shops_care_area_menu"));

        // The row tapped in the drop-down list is the area's index in meunArray1, whose first
        // entry is the "全部" option.
        const int haidian = int(list->meunArray1().indexOf(QStringLiteral("海淀区")));
        QVERIFY(AppHarness::tapRow(menu->list(), haidian));
        // Waits for the first shop to be in the area before checking every loaded shop, since the
        // old list stays until the filtered reply replaces it; the filter also resets paging to 1.
        QVERIFY(AppHarness::waitFor([list] {
            return !list->dataArray().isEmpty() && list->dataArray().first().shop_addr.contains(QStringLiteral("海淀区"));
        }));
        for (const CareModel &shop : list->dataArray())
            QVERIFY2(shop.shop_addr.contains(QStringLiteral("海淀区")), qPrintable(shop.shop_addr));
        QCOMPARE(list->page(), 1);
        app.screenshot(QStringLiteral("shops_care_list"));

        // Logged out, a shop opens the login screen.
        QVERIFY(AppHarness::tapRow(list->tableView(), 0));
        // Without a token, tapping a shop lands on the login screen instead of its detail.
        QVERIFY(AppHarness::waitFor([&app] { return app.topScreen()->objectName() == QLatin1String("LoginViewController"); }));
    }

    void inspectionListOpensAShopWithALogin()
    {
        AppHarness app;
        FirstPageViewController *home = launch(app, QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"));
        QVERIFY(home);
        QVERIFY(IsLogin::sharedManager()->isLog);
        // Pushed straight onto the stack without animation, with the tab bar hidden.
        auto *list = new AnnuallyViewController;
        list->setHidesBottomBarWhenPushed(true);
        app.navigation()->pushViewController(list, false);
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray().size() == 10; }));
        QVERIFY(AppHarness::waitFor([list] { return !list->tableView()->visibleCells().isEmpty(); }));
        app.screenshot(QStringLiteral("shops_inspection_list"));
        QTest::mouseClick(list->button2(), Qt::LeftButton);
        QVERIFY(list->button2()->isChecked());
        // QTRY_COMPARE polls until the scroll view has moved exactly one width, the second pane
        // that button2 selects.
        QTRY_COMPARE(list->scrollView()->contentOffset().x(), list->scrollView()->width());
        app.screenshot(QStringLiteral("shops_inspection_notes"));
        QTest::mouseClick(list->button1(), Qt::LeftButton);
        QVERIFY(AppHarness::tapRow(list->tableView(), 0));
        QVERIFY(AppHarness::waitFor([&app] { return app.topScreen()->objectName() == QLatin1String("DetailAnnually"); }));
        // The detail screen receives the first listed shop's id through its idStr property.
        QCOMPARE(app.topScreen()->property("idStr").toString(), list->dataArray().first().shop_id);
    }
};

QTEST_MAIN(TestShopLists)
#include "tst_shoplists.moc"
