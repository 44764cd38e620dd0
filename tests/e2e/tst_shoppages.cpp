/*
 * Drives the shop detail screens through AppHarness against one SandboxProcess, created in
 * initTestCase and destroyed in cleanupTestCase, while each slot launches its own harness. launch
 * always starts logged in with a stored token and waits until both the user's car and the city are
 * known, so detail screens have a car number to hand on. picturesArrived polls the shared
 * ImageLoader cache so screenshots show loaded pictures. One slot opens the first maintenance
 * shop, toggles its favourite twice and checks what the booking screen receives; the other opens a
 * recommended shop from the home list and its picture viewer.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "account/ShowImageView.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shops/CareViewController.h"
#include "shops/DetailCareViewController.h"
#include "shops/FirstPageViewController.h"
#include "shops/RecommendShopDetailViewController.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The shop pages against the real sandbox: a maintenance shop with its packages, the
// favourite star kept by the sandbox, the booking handed the chosen package, a recommended
// shop from the home page, and the picture viewer.
class TestShopPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;

    // The demo account, logged in and with its cars known to the home page.
    FirstPageViewController *launch(AppHarness &app)
    {
        app.useServer(m_sandbox->baseUrl());
        app.setConfig(QStringLiteral("location/fixed"), QStringLiteral("39.827002,116.289711"));
        app.setStoredDefault(QStringLiteral("username"), QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"));
        app.launchToTabBar();
        auto *stack = qobject_cast<NavigationController *>(app.tabBar()->viewControllers().value(0));
        auto *home = stack ? qobject_cast<FirstPageViewController *>(stack->viewControllers().value(0)) : nullptr;
        // Waiting for isCar as well as the city makes sure the detail page can fill car_no, which
        // the booking check relies on.
        if (!AppHarness::waitFor([] { return IsLogin::sharedManager()->isCar && IsLogin::sharedManager()->cityid == "1"; }))
            return nullptr;
        return home;
    }

    // Waits until the pictures in view have come, so a screenshot shows them.
    static bool picturesArrived(const QStringList &urls, int count)
    {
        // The lambda captures urls by reference, which holds because waitFor polls within this
        // call.
        return AppHarness::waitFor([&] {
            // The count is capped by the list size: count 1 with three urls checks only the first,
            // and an empty list passes at once.
            for (int i = 0; i < qMin(count, int(urls.size())); ++i)
                if (!ImageLoader::shared().isCached(urls.at(i)))
                    return false;
            return true;
        });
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

    void maintenanceShopWithPackagesAndFavourite()
    {
        AppHarness app;
        FirstPageViewController *home = launch(app);
        QVERIFY(home);
        app.click(home->findChild<QAbstractButton *>(QStringLiteral("button1")));
        auto *list = app.top<CareViewController>();
        QVERIFY(list);
        QVERIFY(AppHarness::waitFor([list] { return !list->dataArray().isEmpty(); }));
        QVERIFY(AppHarness::tapRow(list->tableView(), 0));
        auto *page = app.top<DetailCareViewController>();
        QVERIFY(page);
        // The detail page gets the tapped row's shop id.
        QCOMPARE(page->idStr, list->dataArray().first().shop_id);
        QVERIFY(AppHarness::waitFor([page] { return page->model().has_value(); }));
        QVERIFY(page->jiyouArray().size() >= 2);
        QVERIFY(!page->car_no().isEmpty());
        QVERIFY(page->model()->shop_img_list.size() >= 3);
        QVERIFY(picturesArrived(page->model()->shop_img_list, 1));
        app.screenshot(QStringLiteral("e2e_shop_care"));

        // Flipped and flipped back: the sandbox keeps the favourite for the user.
        const bool kept = page->isCollected();
        QTest::mouseClick(page->collectButton(), Qt::LeftButton);
        QVERIFY(AppHarness::waitFor([page, kept] { return page->isCollected() != kept; }));
        QTest::mouseClick(page->collectButton(), Qt::LeftButton);
        QVERIFY(AppHarness::waitFor([page, kept] { return page->isCollected() == kept; }));
        const QString out = m_sandbox->output();
        // The sandbox log holds both favourite requests, one to set and one to cancel.
        QVERIFY(out.contains(QLatin1String("set_shop_fav")) && out.contains(QLatin1String("quxiao_shop_fav")));

        // The second package goes to the booking.
        QVERIFY(AppHarness::tapRow(page->tableView(), page->rows()->tableRow(1, 2)));
        app.click(page->yuYueButton());
        // The booking screen is checked through its object name and properties.
        ViewController *booking = app.topScreen();
        QCOMPARE(booking->objectName(), QStringLiteral("YuYueViewController"));
        QCOMPARE(booking->property("shopID").toString(), page->model()->shop_id);
        const QVariant package = booking->property("jiYouDict");
        // The package property may arrive as a QJsonObject or as a QVariantMap; both are brought
        // to a QJsonObject before the comparison.
        const QJsonObject sent = package.canConvert<QJsonObject>() ? package.toJsonObject()
                                                                   : QJsonObject::fromVariantMap(package.toMap());
        QCOMPARE(sent, page->jiyouArray().at(1).toObject());
        QCOMPARE(booking->property("car_no").toString(), page->car_no());
    }

    void recommendedShopAndPictureViewer()
    {
        AppHarness app;
        FirstPageViewController *home = launch(app);
        QVERIFY(home);
        QVERIFY(AppHarness::waitFor([home] { return !home->shownShops().isEmpty(); }));
        QVERIFY(AppHarness::tapRow(home->tableView(), 0));
        auto *page = app.top<RecommendShopDetailViewController>();
        QVERIFY(page);
        QVERIFY(AppHarness::waitFor([page] { return page->model().has_value(); }));
        QCOMPARE(page->model()->shop_id, page->idStr);
        QVERIFY(!page->model()->shop_desc.isEmpty());
        QVERIFY(picturesArrived(page->model()->shop_img_list, 1));
        app.screenshot(QStringLiteral("e2e_shop_recommended"));

        // A click at (60, 40) on the picture scroll view opens the viewer over it.
        QTest::mouseClick(page->scrollView(), Qt::LeftButton, {}, QPoint(60, 40));
        auto *viewer = app.top<ShowImageView>();
        QVERIFY(viewer);
        QCOMPARE(viewer->imageArray, page->model()->shop_img_list);
        // The viewer's first label sets "loaded" once its picture is in, so the screenshot shows
        // it.
        QVERIFY(AppHarness::waitFor([viewer] {
            const QLabel *first = viewer->pictures().value(0);
            return first && first->property("loaded").toBool();
        }));
        app.screenshot(QStringLiteral("e2e_picture_viewer"));
    }
};

QTEST_MAIN(TestShopPages)
#include "tst_shoppages.moc"
