/*
 * Exercises the home page from launch onwards: the index_data, get_city_id, get_city_list and
 * set_default_city requests it sends, the IsLogin session fields it writes from replies, the shop
 * rows and banner it builds, and the screens its controls push. launch seeds stored defaults,
 * starts the app and creates a FinishedReplies counter. waitForHomeReply then waits first for the
 * n-th index_data request and then for that many handled replies. init scripts the same city
 * replies for every test, and cleanup drops the counter, then the harness, then the denied
 * location permission. Tests order held, released and scripted replies to pin down which reply
 * lands when.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "platform/AlertController.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PageControl.h"
#include "platform/ProgressHUD.h"
#include "platform/Reachability.h"
#include "platform/PushClient.h"
#include "platform/RepeatingTimer.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "shell/AppDelegate.h"
#include "shell/IsLogin.h"
#include "shell/Session.h"
#include "shops/BannerCarousel.h"
#include "shops/FirstPageCollectionViewCell.h"
#include "shops/FirstPageViewController.h"
#include "shops/PlaceViewController.h"
#include "shops/RecommendShopListModel.h"
#include "shops/RecommendShopDetailViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QScrollBar>

namespace {
// Stored as the username default by launch(StoredToken), which starts the app logged in. Tests
// compare it against the token field of the requests sent.
const QString StoredToken = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");

// An "index_data" reply with two shops, two banners, a phone and a car.
QByteArray homeReply(int code = 0, const QByteArray &carInfo = R"({"car_no":"鲁A12345"})")
{
    // code is spliced into the envelope, and carInfo is inserted raw as car_info, so callers can
    // pass an error code or a non-object. The second shop gives shop_id and server_time as
    // numbers, which the page must still read as text. The newline and eight spaces before
    // "car_info" are matched byte for byte by carFlagFollowsCarNumber, which cuts that key out;
    // reformatting this literal breaks that row.
    return R"({"code":)" + QByteArray::number(code) + R"(,"msg":"","data":{
        "fujin_shop_list":[
          {"shop_id":"1001","shop_name":"一号店","shop_addr":"丰台路1号","distance_str":"1.2km",
           "shop_logo":"nothing-here","server_time":"88","shop_star":4.5,"is_baoyang":"1","city_id":"9"},
          {"shop_id":2002,"shop_name":"二号店","shop_addr":"丰台路2号","distance_str":"3.4km","server_time":7}],
        "hdp_list":[{"hdp_img":"banner-a"},{"hdp_img":"banner-b"}],
        "user":"13900000000",
        "car_info":)" + carInfo + "}}";
}
} // namespace

// The home page: its requests, the session fields it keeps, its rows and where its controls lead.
class TestFirstPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> h;
    std::unique_ptr<FinishedReplies> m_finished;   // the replies since launch

    // Finds the home page as the root of the first tab's navigation stack rather than as the top
    // screen, so it still works while another screen is pushed. value(0) and qobject_cast give
    // null at any missing or mistyped link of that chain.
    FirstPageViewController *home() const
    {
        TabBarController *tabs = h->tabBar();
        auto *stack = tabs ? qobject_cast<NavigationController *>(tabs->viewControllers().value(0)) : nullptr;
        return stack ? qobject_cast<FirstPageViewController *>(stack->viewControllers().value(0)) : nullptr;
    }

    // Starts the application on the home page; a stored token means logged in.
    FirstPageViewController *launch(const QString &token = QString())
    {
        h->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        h->setStoredDefault(QStringLiteral("UUID"), QStringLiteral("0A1B2C3D-0000-4000-8000-000000000001"));
        // An empty token leaves username unset, which is the logged-out launch.
        if (!token.isEmpty())
            h->setStoredDefault(QStringLiteral("username"), token);
        h->launch();
        m_finished = std::make_unique<FinishedReplies>();
        return home();
    }

    // Waits until the n-th "index_data" reply has been handled.
    bool waitForHomeReply(int count = 1)
    {
        // Both conditions are needed: the server having seen the request does not mean the page
        // has handled its reply. The >= lets a wait for one reply still pass after a second has
        // arrived.
        return h->server().waitForRequest(QStringLiteral("index_data"), count)
               && AppHarness::waitFor([this, count] { return m_finished->count(QStringLiteral("index_data")) >= count; });
    }

    // Returns null unless tapping the place button pushes PlaceViewController, the city list
    // request arrives and the province table has rows. Callers can then tap rows at once.
    PlaceViewController *openCityChoice()
    {
        h->click(home()->placeButton());
        auto *place = h->top<PlaceViewController>();
        if (!place || !h->server().waitForRequest(QStringLiteral("get_city_list")))
            return nullptr;
        if (!AppHarness::waitFor([place] { return place->tableView1()->model()->rowCount() > 0; }))
            return nullptr;
        return place;
    }

private slots:
    void init()
    {
        h = std::make_unique<AppHarness>();
        // Two provinces: the first with one city (id 1) and the second with two (137, and 138
        // given as a number).
        h->server().respond(QStringLiteral("get_city_list"), ScriptedResponse::json(R"({"code":0,"data":[
            {"provice_name":"北京市","city_list":[{"id":"1","city_name":"北京市"}]},
            {"provice_name":"山东省","city_list":[{"id":"137","city_name":"济南市"},{"id":138,"city_name":"青岛市"}]}]})"));
        // Every get_city_id is answered with 137, the id the tests expect for the default city.
        h->server().respond(QStringLiteral("get_city_id"), ScriptedResponse::json(R"({"code":0,"data":{"id":"137"}})"));
    }
    void cleanup()
    {
        // The counter is dropped before the harness it counts replies from.
        m_finished.reset();
        h.reset();
        // The permission status is static and outlives the harness, so a denial in one test would
        // otherwise carry into the next.
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::NotDetermined);
    }

    void firstLoadSendsDefaultCityAndPosition()
    {
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QVERIFY(page);
        // The spy is attached right after launch, to catch the failure caused by the missing
        // position source.
        QSignalSpy noFix(page->locationManager(), &LocationManager::didFailWithError);

        QVERIFY(h->server().waitForRequest(QStringLiteral("get_city_id")));
        // The launch lookup sends a percent-encoded city name before any position is known, and
        // the place button later shows "济南市".
        QCOMPARE(h->server().last(QStringLiteral("get_city_id")).body,
                 QByteArray("city_name=%E6%B5%8E%E5%8D%97%E5%B8%82"));
        QVERIFY(h->server().waitForRequest(QStringLiteral("index_data")));
        // With no fix, the home request carries the default coordinates with six decimals, and an
        // empty token goes out as a single space (%20).
        QCOMPARE(h->server().last(QStringLiteral("index_data")).rawPairs(),
                 (QList<QByteArray>{"lat=39.827002", "lon=116.289711", "token=%20"}));
        QCOMPARE(IsLogin::sharedManager()->latitude, QStringLiteral("39.827002"));
        QCOMPARE(IsLogin::sharedManager()->longtitude, QStringLiteral("116.289711"));
        QCOMPARE(page->placeButton()->text(), QStringLiteral("济南市"));

        // Without a position source there is no fix, so no geocoding and no further city request.
        QVERIFY(AppHarness::waitFor([&] { return IsLogin::sharedManager()->phone == QLatin1String("13900000000"); }));
        // Passes either when wait sees the failure arrive or when it had already arrived before
        // wait was called.
        QVERIFY(noFix.wait() || noFix.count() > 0);
        // Delivers any queued reaction to the failure before the lookup count is read.
        QCoreApplication::processEvents();
        QCOMPARE(h->server().count(QStringLiteral("get_city_id")), 1);
        QCOMPARE(IsLogin::sharedManager()->latitude, QStringLiteral("39.827002"));
        // The home page sets the navigation bar background to "nav"; pushed screens switch it to
        // another image.
        QCOMPARE(h->navigation()->navigationBar()->backgroundImageName(), QStringLiteral("nav"));
    }

    void positionWithoutACityAsksForTheDefaultCity()
    {
        // Far out at sea: the fix names no city.
        h->setConfig(QStringLiteral("location/fixed"), QStringLiteral("0,0"));
        // The home reply is held here so it cannot start another fix or lookup while the lookups
        // are counted.
        h->server().hold(QStringLiteral("index_data"));
        FirstPageViewController *page = launch();
        // Two lookups: the launch one and a fallback. The fix at 0,0 gives no city name, so the
        // default city is asked again. latitude is still written from the fix as 0.000000, and
        // City stays empty.
        QVERIFY(h->server().waitForRequest(QStringLiteral("get_city_id"), 2));
        const QList<RecordedRequest> cities = h->server().requestsTo(QStringLiteral("get_city_id"));
        QCOMPARE(cities.at(1).formValue(QStringLiteral("city_name")), QStringLiteral("济南市"));
        QCOMPARE(IsLogin::sharedManager()->latitude, QStringLiteral("0.000000"));
        QVERIFY(page->City().isEmpty());
        QCOMPARE(page->placeButton()->text(), QStringLiteral("济南市"));
    }

    void noNetworkAtLaunchSaysSoOverTheHomePage()
    {
        h->server().hold(QStringLiteral("index_data"));
        // No network is reported before launch, so the alert comes up over the home page as it
        // starts.
        Reachability::shared().report(Reachability::NotReachable);
        FirstPageViewController *page = launch();
        QVERIFY(page);
        QVERIFY(h->waitForAlert());
        QCOMPARE(h->alert()->title(), QStringLiteral("提示"));
        QCOMPARE(h->alert()->message(), QStringLiteral("网络异常"));
        QCOMPARE(h->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        QCOMPARE(h->topScreen(), static_cast<ViewController *>(page));
        h->tapAlert(QStringLiteral("确定"));
        QVERIFY(!h->alert());
    }

    void bannerRunsAfterTheHomeReply()
    {
        // get_city_id is held in the banner and layout tests, so no city reply reaches the page
        // while it is measured.
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QVERIFY(waitForHomeReply());
        BannerCarousel *banner = page->carousel();
        QVERIFY(banner->timer());
        QVERIFY(!banner->timer()->isPaused());
        // The timer fires at once when the reply resumes it, which arms the carousel.
        QTRY_VERIFY(banner->timerCount() >= 2);
        // With two banners the carousel has four positions (see
        // rejectedTokenEndsSessionButKeepsTheReply), and the first banner sits at position 1.
        QCOMPARE(banner->urlAt(1), QStringLiteral("banner-a"));
    }

    void pageFollowsTheWindowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 320;
        QTest::newRow("wide") << 430;
    }
    void pageFollowsTheWindowWidth()
    {
        QFETCH(int, width);
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QVERIFY(waitForHomeReply());
        // The resize comes after the reply, so the layout must follow a later width change and not
        // only the width it was first built at.
        h->window()->resize(width, h->window()->height());
        QTRY_COMPARE(page->width(), width);
        QTRY_COMPARE(page->tableView()->tableHeaderView()->width(), page->tableView()->viewport()->width());

        // Every grid entry and service button lies wholly inside the page.
        const QRect inside = page->rect();
        // Four grid tiles plus four service buttons must give eight controls. A different tile
        // count fails here, before the bounds check.
        QList<QWidget *> controls;
        for (FirstPageCollectionViewCell *tile : page->findChildren<FirstPageCollectionViewCell *>())
            controls << tile;
        for (const char *name : {"button1", "button2", "button3", "button4"})
            controls << page->findChild<QWidget *>(QLatin1String(name));
        QCOMPARE(controls.size(), 8);
        for (QWidget *control : std::as_const(controls)) {
            // mapTo gives each control's top-left in page coordinates, so nested controls are
            // checked against the page's own rectangle. An empty frame fails as well.
            const QRect frame(control->mapTo(page, QPoint(0, 0)), control->size());
            QVERIFY2(inside.contains(frame) && !frame.isEmpty(), qPrintable(control->objectName()));
        }
        // The banner's scroll view spans the full width, and the first shop row spans the table's
        // viewport.
        QCOMPARE(page->carousel()->scrollView()->width(), width);
        QCOMPARE(page->tableView()->visualRect(page->tableView()->model()->index(0, 0)).width(),
                 page->tableView()->viewport()->width());
        // One screenshot per width, named after the width, for visual comparison.
        h->screenshot(QStringLiteral("shops_home_width_%1").arg(width));
    }

    // The banner and the service buttons keep their pictures' proportions at any width, and the
    // banner's dots lie on the banner and scroll with it.
    void headerKeepsItsProportions_data()
    {
        // 320 and 375 are phone widths; 900 checks that the ratios still hold far beyond them.
        QTest::addColumn<int>("width");
        QTest::newRow("320") << 320;
        QTest::newRow("375") << 375;
        QTest::newRow("900") << 900;
    }
    void headerKeepsItsProportions()
    {
        QFETCH(int, width);
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QVERIFY(waitForHomeReply());
        h->window()->resize(width, h->window()->height());
        QTRY_COMPARE(page->width(), width);
        QTRY_COMPARE(page->tableView()->tableHeaderView()->width(), page->tableView()->viewport()->width());

        ScrollView *banner = page->carousel()->scrollView();
        // The banner keeps 145:375. At 320 wide it is qRound(123.73) = 124 high, and at 900 wide
        // it is 348.
        QTRY_COMPARE(banner->height(), qRound(banner->width() * 145.0 / 375));
        for (const char *name : {"button1", "button2", "button3", "button4"}) {
            auto *button = page->findChild<QWidget *>(QLatin1String(name));
            // Each service button keeps 65:175.5 within one pixel for rounding. A 160-wide button
            // should be about 59.3 high.
            QVERIFY2(qAbs(button->height() - button->width() * 65.0 / 175.5) <= 1,
                     qPrintable(QStringLiteral("%1: %2 x %3").arg(name).arg(button->width()).arg(button->height())));
        }
        // The header grows with what it holds.
        QWidget *header = page->tableView()->tableHeaderView();
        QTRY_COMPARE(header->height(), header->sizeHint().height());
        if (width == 900)
            h->screenshot(QStringLiteral("shops_home_width_900"));

        // Maps a widget's frame into window coordinates, so widgets under different parents can be
        // compared.
        const auto inWindow = [this](QWidget *widget) {
            return QRect(widget->mapTo(h->window(), QPoint()), widget->size());
        };
        PageControl *dots = page->carousel()->page();
        QVERIFY(inWindow(banner).contains(inWindow(dots)));
        QScrollBar *scroll = page->tableView()->verticalScrollBar();
        // The scroll range follows the header's new height once the table has laid itself out.
        QTRY_VERIFY(scroll->maximum() > 0);
        // Scrolling to the end must lift the dots by exactly the scroll maximum, so they move with
        // the table's content and stay on the banner.
        const int before = inWindow(dots).y();
        scroll->setValue(scroll->maximum());
        QCOMPARE(inWindow(dots).y(), before - scroll->maximum());
        QVERIFY(inWindow(banner).contains(inWindow(dots)));
    }

    // On the narrowest phone a shop row keeps its texts apart: a long name ends before the
    // distance, a long address stays on its line under the stars.
    void shopRowTextsKeepApartWhenNarrow()
    {
        h->server().hold(QStringLiteral("get_city_id"));
        // One shop with a very long name and address, and no banners, give the narrow row its
        // hardest case.
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(R"({"code":0,"msg":"","data":{
            "fujin_shop_list":[{"shop_id":"1001","shop_name":"岚舟养车丰台科技园汉威广场旗舰养护中心",
              "shop_addr":"北京市丰台区丰台科技园汉威广场B1层北侧停车场入口右转","distance_str":"12.5km"}],
            "hdp_list":[],"user":"","car_info":{}}})"));
        FirstPageViewController *page = launch();
        QVERIFY(waitForHomeReply());
        h->window()->resize(320, h->window()->height());
        QTRY_COMPARE(page->width(), 320);
        TableView *table = page->tableView();
        const QModelIndex shop = table->model()->index(0, 0);
        table->scrollTo(shop);
        QTRY_VERIFY(table->viewport()->rect().contains(table->visualRect(shop)));
        const QRect row = table->visualRect(shop);
        // The row is grabbed as an image and measured in pixels, so the check sees what is drawn
        // rather than label geometry.
        const QImage shown = table->viewport()->grab(row).toImage();
        const int s = row.width();
        // Text is the rows' grey, darker than the ground and its lines.
        const auto textIn = [&shown](const QRect &band) {
            // Counts pixels with saturation under 30 and value under 200 in a band given in row
            // coordinates.
            int count = 0;
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    if (c.hsvSaturation() < 30 && c.value() < 200)
                        ++count;
                }
            return count;
        };
        // Bands on the right are measured from the row width s. At s = 320, the distance band
        // covers x 230 to 309, and the gap before it covers x 221 to 228.
        QVERIFY(textIn(QRect(90, 4, s - 190, 22)) > 0);                  // the name is there
        QCOMPARE(textIn(QRect(s - 99, 4, 8, 22)), 0);                     // and ends before the distance
        QVERIFY(textIn(QRect(s - 90, 4, 80, 22)) > 0);                    // which is there
        // Rows 30 to 50 at the right edge lie beside the stars; row 77 and 78 lie under the
        // address.
        QCOMPARE(textIn(QRect(s - 58, 30, 48, 21)), 0);                   // nothing beside the stars
        QCOMPARE(textIn(QRect(90, 77, s - 100, 2)), 0);                   // nor under the address
        h->screenshot(QStringLiteral("shops_home_row_320"));
    }

    void fixIsWrittenWithSixDecimalsAndAsksItsCity()
    {
        // A locale with a decimal comma must not change the texts sent to the server.
        const QLocale previous;
        // previous was captured before this change and is restored at the end of the test.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The fix is written padded to six decimals: 36.067100 and 120.382600.
        h->setConfig(QStringLiteral("location/fixed"), QStringLiteral("36.0671,120.3826"));
        h->server().hold(QStringLiteral("index_data"));
        FirstPageViewController *page = launch();

        // Two lookups: the default one at launch and the one for the fix's city, which names
        // "青岛市".
        QVERIFY(h->server().waitForRequest(QStringLiteral("get_city_id"), 2));
        const QList<RecordedRequest> cities = h->server().requestsTo(QStringLiteral("get_city_id"));
        QCOMPARE(cities.at(1).formValue(QStringLiteral("city_name")), QStringLiteral("青岛市"));
        QCOMPARE(IsLogin::sharedManager()->latitude, QStringLiteral("36.067100"));
        QCOMPARE(IsLogin::sharedManager()->longtitude, QStringLiteral("120.382600"));
        QCOMPARE(page->City(), QStringLiteral("青岛市"));
        // The request that was already out kept the default position.
        QCOMPARE(h->server().last(QStringLiteral("index_data")).formValue(QStringLiteral("lat")),
                 QStringLiteral("39.827002"));

        // The reply starts one new fix, which asks for its city once more.
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        // Releasing the held request lets its reply through now, and that reply causes the third
        // lookup.
        h->server().release(QStringLiteral("index_data"));
        QVERIFY(h->server().waitForRequest(QStringLiteral("get_city_id"), 3));
        QCOMPARE(page->placeButton()->text(), QStringLiteral("青岛市"));

        // The next home request carries the fix.
        NotificationCenter::defaultCenter().post(AppDelegate::NetworkConnected);
        // NetworkConnected makes the page request again. mid(0, 2) compares only the lat and lon
        // pairs.
        QVERIFY(h->server().waitForRequest(QStringLiteral("index_data"), 2));
        QCOMPARE(h->server().last(QStringLiteral("index_data")).rawPairs().mid(0, 2),
                 (QList<QByteArray>{"lat=36.067100", "lon=120.382600"}));
        QCoreApplication::processEvents();
        // After pending events have run, there are still three lookups: this second home reply
        // starts none.
        QCOMPARE(h->server().count(QStringLiteral("get_city_id")), 3);
        QLocale::setDefault(previous);
    }

    void refusedPermissionLeavesDefaultPosition()
    {
        h->setConfig(QStringLiteral("location/fixed"), QStringLiteral("36.0671,120.3826"));
        // A denied permission gives a location failure instead of a fix, so the configured
        // position is never used.
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::Denied);
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QSignalSpy refused(page->locationManager(), &LocationManager::didFailWithError);
        QVERIFY(refused.wait());
        QVERIFY(waitForHomeReply());
        QCoreApplication::processEvents();
        // Latitude stays at the default, and only the launch lookup is sent.
        QCOMPARE(IsLogin::sharedManager()->latitude, QStringLiteral("39.827002"));
        QCOMPARE(h->server().count(QStringLiteral("get_city_id")), 1);
        QVERIFY(page->City().isEmpty());
    }

    void rejectedTokenEndsSessionButKeepsTheReply()
    {
        h->server().hold(QStringLiteral("get_city_id"));
        // homeReply(1) answers a logged-in request with code 1, which the page treats as a
        // rejected token.
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply(1)));
        FirstPageViewController *page = launch(StoredToken);
        QVERIFY(IsLogin::sharedManager()->isLog);
        QVERIFY(waitForHomeReply());
        QCOMPARE(h->server().last(QStringLiteral("index_data")).formValue(QStringLiteral("token")), StoredToken);

        IsLogin *session = IsLogin::sharedManager();
        QVERIFY(!session->isLog);
        // The session username becomes an empty, non-null string, while the stored default holds a
        // single space.
        QCOMPARE(session->username, QString(QLatin1String("")));
        QVERIFY(!session->username.isNull() && session->username.isEmpty());
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), QStringLiteral(" "));
        // The rejected reply is still shown: phone, car flag, two shops, two banners over four
        // carousel positions, and no alert.
        QCOMPARE(session->phone, QStringLiteral("13900000000"));
        QVERIFY(session->isCar);
        QCOMPARE(page->shownShops().size(), 2);
        QCOMPARE(page->scrollArray(), (QStringList{QStringLiteral("banner-a"), QStringLiteral("banner-b")}));
        QCOMPARE(page->carousel()->positionCount(), 4);
        QVERIFY(!AlertController::top());

        // The next request goes out with the emptied token.
        NotificationCenter::defaultCenter().post(AppDelegate::NetworkConnected);
        QVERIFY(h->server().waitForRequest(QStringLiteral("index_data"), 2));
        // The next request sends an empty token taken from the session, not the single space kept
        // in the stored default.
        QVERIFY(h->server().last(QStringLiteral("index_data")).rawPairs().contains("token="));
    }

    // A visitor's home data still on their way when the user logs in belong to no one now:
    // they neither clear the new session's phone nor end it.
    void homeDataOfAnEarlierSessionAreDropped()
    {
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().hold(QStringLiteral("index_data"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply(1)));
        launch();
        QVERIFY(h->server().waitForRequest(QStringLiteral("index_data")));
        // Login happens while the visitor's request is still held, so its code 1 reply arrives
        // after the new session exists.
        Session::open(Session::current(), StoredToken, QStringLiteral("13800000000"));
        h->server().release(QStringLiteral("index_data"));
        // Waits up to 30 seconds for the released request to finish, then delivers events so that
        // any handling of it has run before the session is read.
        QTRY_COMPARE_WITH_TIMEOUT(pendingRequests(QStringLiteral("index_data")), 0, 30000);
        QCoreApplication::processEvents();

        IsLogin *session = IsLogin::sharedManager();
        QVERIFY(session->isLog);
        // A code 1 reply would end a logged-in session; the new token and phone must survive it.
        QCOMPARE(session->username, StoredToken);
        QCOMPARE(session->phone, QStringLiteral("13800000000"));
    }

    void carFlagFollowsCarNumber_data()
    {
        // The presence of a car_no key decides isCar, even when it is empty. A null car_no, a
        // missing one, or a car_info that is not an object gives false.
        QTest::addColumn<QByteArray>("carInfo");
        QTest::addColumn<bool>("isCar");
        QTest::newRow("car number") << QByteArray(R"({"car_no":"鲁A12345","car_name":"轿车"})") << true;
        QTest::newRow("empty car number") << QByteArray(R"({"car_no":""})") << true;
        QTest::newRow("no car number") << QByteArray(R"({"car_name":"轿车"})") << false;
        QTest::newRow("null car number") << QByteArray(R"({"car_no":null})") << false;
        QTest::newRow("car info not an object") << QByteArray(R"("")") << false;
        QTest::newRow("no car info") << QByteArray() << false;
    }
    void carFlagFollowsCarNumber()
    {
        QFETCH(QByteArray, carInfo);
        QFETCH(bool, isCar);
        // Without car info the reply is first built with null, and then the whole car_info key is
        // cut out, relying on homeReply's exact spacing.
        QByteArray body = homeReply(0, carInfo.isEmpty() ? QByteArray("null") : carInfo);
        if (carInfo.isEmpty())
            body.replace(",\n        \"car_info\":null", "");
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().hold(QStringLiteral("index_data"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(body));
        launch(StoredToken);
        QVERIFY(h->server().waitForRequest(QStringLiteral("index_data")));
        // isCar is set to the opposite of the expected value before release, so a page that left
        // it untouched would fail the comparison.
        IsLogin::sharedManager()->isCar = !isCar;
        h->server().release(QStringLiteral("index_data"));
        // A non-empty phone shows that the reply has been handled.
        QVERIFY(AppHarness::waitFor([] { return !IsLogin::sharedManager()->phone.isEmpty(); }));
        QCOMPARE(IsLogin::sharedManager()->isCar, isCar);
    }

    void cityIdBeforeAnyCityReplyIsEmpty()
    {
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().hold(QStringLiteral("index_data"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        launch();
        QVERIFY(h->server().waitForRequest(QStringLiteral("index_data")));
        // A city id written while the home request is out is cleared by its reply, because the
        // city reply is held and has never arrived.
        IsLogin::sharedManager()->cityid = QStringLiteral("999");
        h->server().release(QStringLiteral("index_data"));
        QVERIFY(waitForHomeReply());
        QVERIFY(IsLogin::sharedManager()->cityid.isEmpty());
        // The same reply also leaves refresh false.
        QVERIFY(!IsLogin::sharedManager()->refresh);
    }

    void staleHomeDataLeavesCityIdAlone()
    {
        h->server().hold(QStringLiteral("index_data"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        launch();
        // Unlike the previous test, a city reply (137) has arrived before the held home reply is
        // released.
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->cityid == QLatin1String("137"); }));
        // With refresh set, the late reply clears refresh but leaves the hand-set 555 alone.
        IsLogin::sharedManager()->refresh = true;
        IsLogin::sharedManager()->cityid = QStringLiteral("555");
        h->server().release(QStringLiteral("index_data"));
        QVERIFY(AppHarness::waitFor([] { return !IsLogin::sharedManager()->refresh; }));
        QCOMPARE(IsLogin::sharedManager()->cityid, QStringLiteral("555"));
    }

    void handChosenCityLastsUntilNextHomeData()
    {
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QVERIFY(waitForHomeReply());
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->cityid == QLatin1String("137"); }));

        PlaceViewController *place = openCityChoice();
        QVERIFY(place);
        QCOMPARE(place->title(), QStringLiteral("选择城市"));
        QCOMPARE(place->proArray(), (QStringList{QStringLiteral("北京市"), QStringLiteral("山东省")}));
        QVERIFY(h->tabBar()->isTabBarHidden());
        // Row 1 is the second province. Its two cities fill the city table, and row 1 there has id
        // 138.
        AppHarness::tapRow(place->tableView1(), 1);
        QCOMPARE(place->tableView2()->model()->rowCount(), 2);
        h->screenshot(QStringLiteral("shops_city_choice"));
        AppHarness::tapRow(place->tableView2(), 1);

        QCOMPARE(IsLogin::sharedManager()->cityid, QStringLiteral("138"));
        // A hand-picked city shows with ">" after its name; the city from the home reply shows
        // without it.
        QCOMPARE(page->placeButton()->text(), QStringLiteral("青岛市>"));
        QCOMPARE(page->choosePlace(), QStringLiteral("青岛市"));
        QVERIFY(AppHarness::waitFor([this] { return h->topScreen() == home(); }));

        NotificationCenter::defaultCenter().post(AppDelegate::NetworkConnected);
        // The next home reply puts the id back to 137 and the button back to the plain default
        // city.
        QVERIFY(waitForHomeReply(2));
        QCOMPARE(IsLogin::sharedManager()->cityid, QStringLiteral("137"));
        QCOMPARE(page->placeButton()->text(), QStringLiteral("济南市"));
    }

    void defaultCityIsStoredOnlyForLoggedInUser_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("logged out") << false;
    }
    void defaultCityIsStoredOnlyForLoggedInUser()
    {
        QFETCH(bool, loggedIn);
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        launch(loggedIn ? StoredToken : QString());
        QVERIFY(waitForHomeReply());
        // The reply may end the session; the choice follows the session of the moment.
        IsLogin::sharedManager()->isLog = loggedIn;
        PlaceViewController *place = openCityChoice();
        QVERIFY(place);
        AppHarness::tapRow(place->tableView1(), 0);
        AppHarness::tapRow(place->tableView2(), 0);
        // Row 0 then row 0 selects the first province's only city, id 1.
        QCOMPARE(IsLogin::sharedManager()->cityid, QStringLiteral("1"));
        if (loggedIn) {
            QVERIFY(h->server().waitForRequest(QStringLiteral("set_default_city")));
            QCOMPARE(h->server().last(QStringLiteral("set_default_city")).rawPairs(),
                     (QList<QByteArray>{"city_id=1", "token=" + StoredToken.toLatin1()}));
        } else {
            // Logged out, the wait must fail, because no set_default_city request is sent.
            QVERIFY(!h->server().waitForRequest(QStringLiteral("set_default_city"), 1, 300));
        }
    }

    void entriesOpenTheirScreensBehindTheirGates_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("hasCar");
        QTest::addColumn<QString>("opens");   // class of the pushed screen, or the alert's message
        // The rows cover entries open to visitors, entries that send visitors to login, and
        // insurance, which also needs a car.
        QTest::newRow("maintenance, logged out") << "button1" << false << false << "CareViewController";
        QTest::newRow("washing, logged out") << "button2" << false << false << "WashingViewController";
        QTest::newRow("repair, logged out") << "button3" << false << false << "FixViewController";
        QTest::newRow("insurance, logged out") << "button4" << false << false << "LoginViewController";
        QTest::newRow("insurance, no car") << "button4" << true << false << "请先添加车辆";
        QTest::newRow("insurance, with car") << "button4" << true << true << "NsuranceViewController";
        QTest::newRow("add car, logged out") << "addMyCarButton" << false << false << "LoginViewController";
        QTest::newRow("add car, logged in") << "addMyCarButton" << true << false << "MyCarViewController";
        QTest::newRow("inspection, logged out") << "年审" << false << false << "AnnuallyViewController";
        QTest::newRow("rescue, logged out") << "救援" << false << false << "RescueViewController";
        QTest::newRow("coming soon") << "敬请期待" << true << true << "敬请期待！";
    }
    void entriesOpenTheirScreensBehindTheirGates()
    {
        QFETCH(QString, control);
        QFETCH(bool, loggedIn);
        QFETCH(bool, hasCar);
        QFETCH(QString, opens);
        h->server().hold(QStringLiteral("index_data"));   // no reply may change the session
        FirstPageViewController *page = launch();
        IsLogin::sharedManager()->isLog = loggedIn;
        IsLogin::sharedManager()->isCar = hasCar;

        // The control is looked for by object name or by text among the page's buttons first, then
        // across the app through the harness.
        QAbstractButton *button = nullptr;
        for (QAbstractButton *candidate : page->findChildren<QAbstractButton *>())
            if (!button && (candidate->objectName() == control || candidate->text() == control))
                button = candidate;
        if (!button)
            button = h->find<QAbstractButton>(control);
        QVERIFY(button);
        h->click(button);

        // opens names a class when it ends in "Controller". Anything else is an alert message, and
        // dismissing it must leave the home page on top.
        if (!opens.endsWith(QLatin1String("Controller"))) {
            QVERIFY(h->alert());
            QVERIFY(h->alert()->title().isEmpty());
            QCOMPARE(h->alert()->message(), opens);
            QCOMPARE(h->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
            h->tapAlert(QStringLiteral("确定"));
            QCOMPARE(h->topScreen(), static_cast<ViewController *>(page));
            return;
        }
        ViewController *top = h->topScreen();
        QVERIFY(top != page);
        // className gives the exact class of the pushed screen. That screen hides the tab bar,
        // shows a back button ending in "返回" and switches the bar to the "navibarback" image.
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), opens);
        QVERIFY(h->tabBar()->isTabBarHidden());
        QVERIFY(h->navigation()->navigationBar()->backButton()->text().endsWith(QStringLiteral("返回")));
        QCOMPARE(h->navigation()->navigationBar()->backgroundImageName(), QStringLiteral("navibarback"));
    }

    void shopRowsShowTheShopsAndOpenTheirPage()
    {
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QVERIFY(waitForHomeReply());
        const QAbstractItemModel *rows = page->tableView()->model();
        QCOMPARE(rows->rowCount(), 2);
        const QModelIndex second = rows->index(1, 0);
        // Rows keep reply order, and the second shop's numeric id comes back as the text "2002".
        QCOMPARE(second.data().toString(), QStringLiteral("二号店"));
        QCOMPARE(second.data(RecommendShopListModel::AddressRole).toString(), QStringLiteral("丰台路2号"));
        QCOMPARE(second.data(RecommendShopListModel::DistanceRole).toString(), QStringLiteral("3.4km"));
        QCOMPARE(page->recommendShopArr().at(1).shop_id, QStringLiteral("2002"));
        QVERIFY(page->recommendShopArr().at(0).city_id.isEmpty());
        h->screenshot(QStringLiteral("shops_home_fake"));

        // Tapping the first row pushes the shop page at stack index 1. Because the user is logged
        // out, login is pushed over it, so the detail is read by stack position, not as the top
        // screen.
        QVERIFY(AppHarness::tapRow(page->tableView(), 0));
        // Logged out, the shop's page opens the login screen over itself.
        QCOMPARE(h->topScreen()->objectName(), QStringLiteral("LoginViewController"));
        auto *detail = qobject_cast<RecommendShopDetailViewController *>(h->navigation()->viewControllers().value(1));
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("商铺"));
        QCOMPARE(detail->idStr, QStringLiteral("1001"));
        // count holds the shop's server_time, 88, and distance holds its distance_str.
        QCOMPARE(detail->count, QStringLiteral("88"));
        QCOMPARE(detail->distance, QStringLiteral("1.2km"));
        QCOMPARE(detail->shopModel.shop_name, QStringLiteral("一号店"));
        QCOMPARE(detail->shopModel.is_baoyang, QStringLiteral("1"));
        QVERIFY(h->tabBar()->isTabBarHidden());
    }

    void overlappingHomeRequestsShowEachShopOnce()
    {
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().hold(QStringLiteral("index_data"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QVERIFY(h->server().waitForRequest(QStringLiteral("index_data")));
        // A second home request starts while the first is still held, so both replies arrive
        // together on release.
        NotificationCenter::defaultCenter().post(AppDelegate::NetworkConnected);
        QVERIFY(h->server().waitForRequest(QStringLiteral("index_data"), 2));
        h->server().release(QStringLiteral("index_data"));
        QVERIFY(waitForHomeReply(2));
        // Two replies of two shops each still give two rows: the second reply replaces the first
        // rather than appending to it.
        QVERIFY(AppHarness::waitFor([page] { return page->shownShops().size() == 2; }));
        QTRY_COMPARE_WITH_TIMEOUT(pendingRequests(QStringLiteral("index_data")), 0, 30000);
        QCOMPARE(page->recommendShopArr().size(), 2);
        QCOMPARE(page->tableView()->model()->rowCount(), 2);
        QVERIFY(!AlertController::top());
    }

    void failedReloadKeepsRowsUsable()
    {
        h->server().hold(QStringLiteral("get_city_id"));
        // The launch request gets a normal reply; every later home request gets a 500 with an
        // empty object.
        h->server().respondOnce(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json("{}", 500));
        FirstPageViewController *page = launch();
        QVERIFY(waitForHomeReply());
        NotificationCenter::defaultCenter().post(AppDelegate::NetworkConnected);
        QVERIFY(waitForHomeReply(2));
        QCoreApplication::processEvents();
        // The list was emptied for the request; the rows of the last reply stay, and stand
        // for the shops they show.
        QVERIFY(page->recommendShopArr().isEmpty());
        // The rows of the last good reply stay, and tapping row 1 still opens shop 2002.
        QCOMPARE(page->shownShops().size(), 2);
        QVERIFY(!AlertController::top());
        QVERIFY(AppHarness::tapRow(page->tableView(), 1));
        auto *detail = qobject_cast<RecommendShopDetailViewController *>(h->navigation()->viewControllers().value(1));
        QVERIFY(detail);
        QCOMPARE(detail->idStr, QStringLiteral("2002"));
    }

    void repliesOfTheWrongShapeLeaveThePageUsable_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("shops");     // rows shown after the reply
        QTest::addColumn<int>("banners");
        // Bodies that are not JSON objects keep the previous two shops and two banners. An object
        // whose data has the wrong shape empties both. Mixed entries keep only the one usable shop
        // and the one usable banner.
        QTest::newRow("null") << QByteArray("null") << 200 << 2 << 2;
        QTest::newRow("html page") << QByteArray("<html>oops</html>") << 200 << 2 << 2;
        QTest::newRow("top-level array") << QByteArray("[1,2]") << 200 << 2 << 2;
        QTest::newRow("empty body") << QByteArray() << 200 << 2 << 2;
        QTest::newRow("data not an object") << QByteArray(R"({"code":0,"data":"x"})") << 200 << 0 << 0;
        QTest::newRow("lists not arrays")
            << QByteArray(R"({"code":"0","data":{"fujin_shop_list":{"a":1},"hdp_list":"x","car_info":[1],"user":{}}})")
            << 200 << 0 << 0;
        QTest::newRow("entries not objects")
            << QByteArray(R"({"code":0,"data":{"fujin_shop_list":[1,"x",null,{"shop_name":["y"]}],"hdp_list":[7,{"hdp_img":{}}]}})")
            << 200 << 1 << 1;
    }
    void repliesOfTheWrongShapeLeaveThePageUsable()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, shops);
        QFETCH(int, banners);
        h->server().respondOnce(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(body, status));
        // get_city_id answers with a data array instead of an object, so no city id is set, and
        // the id is checked empty below.
        h->server().respond(QStringLiteral("get_city_id"), ScriptedResponse::json(R"({"code":0,"data":[1]})"));
        FirstPageViewController *page = launch(StoredToken);
        QVERIFY(waitForHomeReply());
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->phone == QLatin1String("13900000000"); }));

        NotificationCenter::defaultCenter().post(AppDelegate::NetworkConnected);
        QVERIFY(waitForHomeReply(2));
        // The wait is capped at 2000 because the rows of a bad reply may be settled before or
        // after its reply counts as handled.
        QVERIFY(AppHarness::waitFor([page, shops] { return page->shownShops().size() == shops; }, 2000));
        QCOMPARE(page->scrollArray().size(), banners);
        QCOMPARE(page->carousel()->page()->numberOfPages(), banners);
        QVERIFY(IsLogin::sharedManager()->cityid.isEmpty());
        QVERIFY(!AlertController::top());

        // Still usable: the city choice opens and the banner goes on.
        page->carousel()->timer()->fire();
        // The two timer fires and the finished animation must not fail with zero banners or with
        // one.
        page->carousel()->timer()->fire();
        page->carousel()->scrollView()->finishAnimation();
        h->click(page->placeButton());
        QVERIFY(h->top<PlaceViewController>());
    }

    void reloadsWhenShownStaleAndOnNetworkOnlyWhileShown()
    {
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QVERIFY(waitForHomeReply());
        // clearCount is read after the first reply as a baseline; returning to the page must add
        // exactly one.
        const int clears = PushClient::shared().clearCount();
        QVERIFY(clears >= 1);

        h->click(h->find<QAbstractButton>(QStringLiteral("button1")));
        QVERIFY(h->topScreen() != page);
        // NetworkConnected while another screen is on top starts no request of its own. The only
        // second request comes when the page reappears with refresh set.
        NotificationCenter::defaultCenter().post(AppDelegate::NetworkConnected);
        IsLogin::sharedManager()->refresh = true;
        h->navigation()->popViewController(false);
        QVERIFY(waitForHomeReply(2));
        QCOMPARE(h->server().count(QStringLiteral("index_data")), 2);
        // The reload also clears refresh and puts the bar back to "nav".
        QVERIFY(!IsLogin::sharedManager()->refresh);
        QCOMPARE(PushClient::shared().clearCount(), clears + 1);
        QCOMPARE(h->navigation()->navigationBar()->backgroundImageName(), QStringLiteral("nav"));
    }

    void draggingTheListPausesTheBanner()
    {
        h->server().hold(QStringLiteral("get_city_id"));
        h->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(homeReply()));
        FirstPageViewController *page = launch();
        QVERIFY(waitForHomeReply());
        QWidget *viewport = page->tableView()->viewport();
        page->tableView()->scrollToBottom();
        // The drag starts at the centre of the first row, after scrolling to the bottom, and moves
        // 40 pixels up.
        const QPoint start(200, page->tableView()->visualRect(page->tableView()->model()->index(0, 0)).center().y());
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseMove(viewport, start - QPoint(0, 40));
        // While the finger is down, the banner timer is paused and timerCount reads 0; releasing
        // it resumes the timer.
        QVERIFY(page->carousel()->timer()->isPaused());
        QCOMPARE(page->carousel()->timerCount(), 0);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, start - QPoint(0, 40));
        QVERIFY(!page->carousel()->timer()->isPaused());
        // A drag is not a tap.
        QCOMPARE(h->topScreen(), static_cast<ViewController *>(page));
    }
};

QTEST_MAIN(TestFirstPage)
#include "tst_firstpage.moc"
