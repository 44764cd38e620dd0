/*
 * Drives the home page end to end against one sandbox server that initTestCase starts and
 * cleanupTestCase releases, so both tests share it. Each test builds its own AppHarness, and
 * launch() points it at the sandbox, fixes the position and stored defaults, and starts the app.
 * home() then takes the first page from the first tab's stack. Replies come in asynchronously, so
 * the tests poll the page, the IsLogin singleton and the image cache with waitFor before they
 * assert.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/PageControl.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "shell/IsLogin.h"
#include "shops/BannerCarousel.h"
#include "shops/FirstPageViewController.h"
#include "shops/PlaceViewController.h"
#include "shops/RecommendShopDetailViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// The home page against the real sandbox: position, city, shops with their logos, banners
// loaded over HTTP, the city choice, and a token the server no longer knows.
class TestHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxProcess> sandbox;

    FirstPageViewController *home(AppHarness &h) const
    {
        // value(0) gives null on an empty list and qobject_cast gives null on a wrong type, so
        // either gap makes home() return null, which the tests check with QVERIFY.
        auto *stack = qobject_cast<NavigationController *>(h.tabBar()->viewControllers().value(0));
        return stack ? qobject_cast<FirstPageViewController *>(stack->viewControllers().value(0)) : nullptr;
    }

    FirstPageViewController *launch(AppHarness &h, const QString &token = QString())
    {
        h.useServer(sandbox->baseUrl());
        // The fixed position keeps the city and the shop distances the same in every run, and the
        // city name and metre distance checked later rest on it.
        h.setConfig(QStringLiteral("location/fixed"), QStringLiteral("39.827002,116.289711"));
        h.setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        if (!token.isEmpty())
            h.setStoredDefault(QStringLiteral("username"), token);
        h.launch();
        return home(h);
    }

    // The row of a list showing this text, or -1.
    static int rowOf(QAbstractItemView *list, const QString &text)
    {
        // Searches column 0 from the first row for one exact match of the display text; with no
        // match the list is empty and -1 comes back.
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        return found.isEmpty() ? -1 : found.first().row();
    }

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxProcess>();
        // If this fails, QTest skips every test function, since all of them need the sandbox.
        QVERIFY2(sandbox->start(), "velmora-sandbox did not start");
    }
    void cleanupTestCase()
    {
        sandbox.reset();
    }

    void homePageShowsShopsBannersAndCity()
    {
        // Emptying the shared image cache first means the isCached checks below can pass only for
        // images fetched during this run.
        ImageLoader::shared().clear();
        AppHarness h;
        FirstPageViewController *page = launch(h, QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"));
        QVERIFY(page);
        QVERIFY(AppHarness::waitFor([page] { return page->shownShops().size() >= 10; }));
        QVERIFY(AppHarness::waitFor([page] { return page->placeButton()->text() == QStringLiteral("北京市"); }));
        // The session's city id is polled on its own rather than taken from the button text.
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->cityid == QLatin1String("1"); }));
        IsLogin *session = IsLogin::sharedManager();
        QVERIFY(session->isLog);
        QCOMPARE(session->phone, QStringLiteral("13800000000"));
        QCOMPARE(page->carousel()->page()->numberOfPages(), 3);

        // Banners and logos really come over HTTP from the sandbox.
        const QStringList banners = page->scrollArray();
        QCOMPARE(banners.size(), 3);
        QVERIFY(banners.first().startsWith(sandbox->baseUrl() + QStringLiteral("/static/")));
        const QString logo = page->shownShops().first().shop_logo;
        // The lambda captures banners and logo by reference, and both live until the wait ends; it
        // passes only once every banner and the first shop's logo are cached.
        QVERIFY(AppHarness::waitFor([&] {
            for (const QString &url : banners)
                if (!ImageLoader::shared().isCached(url))
                    return false;
            return ImageLoader::shared().isCached(logo);
        }));
        // The nearest shop comes first.
        QVERIFY(page->shownShops().first().distance_str.endsWith(QLatin1String("m")));
        QCoreApplication::processEvents();
        h.screenshot(QStringLiteral("e2e_home"));

        page->tableView()->scrollToBottom();
        h.screenshot(QStringLiteral("e2e_home_shops"));

        // The city choice: provinces, then cities; the choice becomes the user's default city.
        h.click(page->placeButton());
        auto *place = h.top<PlaceViewController>();
        QVERIFY(place);
        // The province list fills asynchronously, so the test waits for more than three rows; the
        // city list is checked straight after the province tap, without waiting.
        QVERIFY(AppHarness::waitFor([place] { return place->tableView1()->model()->rowCount() > 3; }));
        QVERIFY(AppHarness::tapRow(place->tableView1(), rowOf(place->tableView1(), QStringLiteral("山东省"))));
        QVERIFY(place->tableView2()->model()->rowCount() > 3);
        h.screenshot(QStringLiteral("e2e_city_choice"));
        QVERIFY(AppHarness::tapRow(place->tableView2(), rowOf(place->tableView2(), QStringLiteral("济南市"))));
        // The city id and the button text change on the tap itself, while the server call shows up
        // only later in the sandbox's output, hence the waits that follow.
        QCOMPARE(session->cityid, QStringLiteral("137"));
        QCOMPARE(page->placeButton()->text(), QStringLiteral("济南市>"));
        QVERIFY(AppHarness::waitFor([&] { return sandbox->output().contains(QLatin1String("set_default_city")); }));
        QVERIFY(AppHarness::waitFor([&] { return h.topScreen() == page; }));

        // A nearby shop opens its page.
        QVERIFY(AppHarness::tapRow(page->tableView(), int(page->shownShops().size()) - 1));
        auto *detail = h.top<RecommendShopDetailViewController>();
        QVERIFY(detail);
        QCOMPARE(detail->idStr, page->shownShops().last().shop_id);
    }

    void unknownTokenIsLoggedOut()
    {
        AppHarness h;
        FirstPageViewController *page = launch(h, QStringLiteral("0123456789abcdef-expired"));
        QVERIFY(page);
        // With an unknown token the session drops to logged out, the in-memory username becomes
        // empty and the stored one a single space, yet the shop list still loads and no car is
        // reported.
        QVERIFY(AppHarness::waitFor([] { return !IsLogin::sharedManager()->isLog; }));
        QCOMPARE(IsLogin::sharedManager()->username, QString(QLatin1String("")));
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), QStringLiteral(" "));
        QVERIFY(AppHarness::waitFor([page] { return page->shownShops().size() >= 10; }));
        QVERIFY(!IsLogin::sharedManager()->isCar);
    }
};

QTEST_MAIN(TestHome)
#include "tst_home.moc"
