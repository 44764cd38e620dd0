/*
 * Qt Test suite that drives the five service shop list screens through an app harness whose
 * scripted server answers each request action with canned JSON. The helpers in the anonymous
 * namespace build those replies (one shop entry, a whole page with its area list) and map a
 * screen's class name to its request action and reply list key. Each test launches the app with
 * the home requests held and no position, scripts replies with respond, respondOnce, hold and
 * release, pushes a list with open, and waits on the FinishedReplies counter before it checks the
 * sent form pairs, rows, area menu, gates or tabs. init and cleanup give every test function, and
 * every data row, a fresh harness and restore the location authorization.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"
#include "support/TabStops.h"

#include "platform/AlertController.h"
#include "platform/DropDownMenu.h"
#include "platform/LocationManager.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/AppLinks.h"
#include "shell/IsLogin.h"
#include "shell/Session.h"
#include "shops/AnnuallyViewController.h"
#include "shops/CareTableViewCell.h"
#include "shops/CareViewController.h"
#include "shops/FixViewController.h"
#include "shops/StarRatingView.h"
#include "shops/WashingViewController.h"
#include "shops/WeiQiViewController.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// A shop entry of a list reply.
QByteArray shop(const QByteArray &id, const QByteArray &extra = QByteArray())
{
    // The name and address are built from the id, so shop("7") gives the name "店7" that the repair
    // row expects as shopName; any extra text is spliced in before the closing brace behind a
    // comma, so it must be complete key/value pairs.
    return R"({"shop_id":")" + id + R"(","shop_name":"店)" + id + R"(","shop_addr":"路)" + id
           + R"(号","shop_logo":"","server_time":"12","shop_star":"4","distance_str":"1.5km")"
           + (extra.isEmpty() ? QByteArray() : "," + extra) + "}";
}

// A list reply: the shops under listKey and the city's areas.
ScriptedResponse page(const QByteArray &listKey, const QList<QByteArray> &shops, int code = 0,
                      const QByteArray &areas = R"([{"county_name":"历下区","id":"11"},{"county_name":"市中区","id":12}])")
{
    // The default areas mix a string id and a numeric id, so the menu's id column is exercised
    // with both forms. Entries are joined with commas; an empty list gives "[]", which is still a
    // page with no shops.
    QByteArray list;
    for (const QByteArray &entry : shops)
        list += (list.isEmpty() ? "" : ",") + entry;
    // For example, page("baoyang_list", {shop("1")}) gives
    // {"code":0,"msg":"","data":{"area_list":[...],"baoyang_list":[{...}]}}, so the list key sits
    // beside area_list inside "data".
    return ScriptedResponse::json(R"({"code":)" + QByteArray::number(code) + R"(,"msg":"","data":{"area_list":)"
                                  + areas + R"(,")" + listKey + R"(":[)" + list + "]}}");
}

// Builds a screen from its class name; any other name, unknown ones included, falls through to the
// inspection list.
ServiceListViewController *makeList(const QString &className)
{
    if (className == QLatin1String("CareViewController"))
        return new CareViewController;
    if (className == QLatin1String("FixViewController"))
        return new FixViewController;
    if (className == QLatin1String("WashingViewController"))
        return new WashingViewController;
    if (className == QLatin1String("WeiQiViewController"))
        return new WeiQiViewController;
    return new AnnuallyViewController;
}

// An unknown class name gives an empty action, so the waits and request lookups keyed on it find
// nothing.
QByteArray actionOf(const QString &className)
{
    static const QHash<QString, QByteArray> actions{{"CareViewController", "get_baoyang_list"},
                                                    {"FixViewController", "get_weixiu_list"},
                                                    {"WashingViewController", "get_xiche_list"},
                                                    {"WeiQiViewController", "get_weiqi_list"},
                                                    {"AnnuallyViewController", "get_nianshen_list"}};
    return actions.value(className);
}

QByteArray listKeyOf(const QString &className)
{
    QByteArray key = actionOf(className);
    // An empty action gives an empty key.
    return key.mid(4);   // "get_baoyang_list" -> "baoyang_list"
}

} // namespace

// The five service shop lists: what they ask the server, how pages and area choices change
// the rows, what a row shows, and where a tapped row leads.
class TestServiceLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // Counts the replies each list action has handled; open() replaces it just before the push, so
    // the counts start at zero for the pushed list.
    std::unique_ptr<FinishedReplies> m_replies;

    // The app on its home page, with the home requests held back and no position fix, so that
    // nothing else changes the session.
    void launch()
    {
        // With the position refused the app gets no fix of its own, so only the coordinates a test
        // writes into the session reach a request; cleanup() sets the status back.
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::Denied);
        m_app->launchWithHomeHeld();
        // Cleared after the launch so a list request carries lat and lon only when a test sets
        // both.
        IsLogin::sharedManager()->latitude.clear();
        IsLogin::sharedManager()->longtitude.clear();
    }

    // The list pushed as the home page pushes it (launching first when not yet launched).
    template <class T = ServiceListViewController> T *open(const QString &className)
    {
        // A test that launched already, e.g. through launchInCity(), keeps its session; only a
        // bare open() launches here.
        if (!m_app->window())
            launch();
        // Must come before the push, because the list asks for page 1 as it appears and that reply
        // has to be counted.
        m_replies = std::make_unique<FinishedReplies>();
        auto *list = makeList(className);
        list->setHidesBottomBarWhenPushed(true);
        m_app->navigation()->pushViewController(list, false);
        // Returns nullptr when T does not match the class built for className.
        return qobject_cast<T *>(list);
    }

    // Waits until the list has handled its n-th reply.
    bool waitForPage(const QString &className, int count = 1)
    {
        // Failed and unparsed replies count too, which is why the paging test waits for i + 2
        // after each pull.
        const QString action = QString::fromLatin1(actionOf(className));
        return AppHarness::waitFor([&] { return m_replies->count(action) >= count; });
    }

    QList<QByteArray> sentPairs(const QString &className, int index = -1)
    {
        const QList<RecordedRequest> sent = m_app->server().requestsTo(QString::fromLatin1(actionOf(className)));
        // Index -1 means the latest request; with nothing recorded, value() yields a
        // default-constructed request instead of indexing out of range.
        return sent.value(index < 0 ? sent.size() - 1 : index).rawPairs();
    }

    // The app launched with a city known, as it is once the home page has its city: the
    // emissions and inspection lists wait for one.
    void launchInCity()
    {
        // The city "1" also keeps the lists from asking for a city first, as the emissions link
        // test shows they do when it is empty.
        launch();
        IsLogin::sharedManager()->cityid = QStringLiteral("1");
    }

    // The maintenance list with two shops, just after a login whose car the home data have not
    // named yet (nullptr when its page did not come); the home data then name carInfo, held
    // back until released.
    ServiceListViewController *openAfterALogin(const QByteArray &carInfo)
    {
        launchInCity();
        m_app->server().respond(QStringLiteral("get_baoyang_list"), page("baoyang_list", {shop("6"), shop("7")}));
        auto *list = open(QStringLiteral("CareViewController"));
        if (!waitForPage(QStringLiteral("CareViewController")))
            return nullptr;
        // Replaces the launch session with a new token; the later checks find the gate's
        // "index_data" request by that token.
        Session::open(Session::current(), NewToken);
        // The premise is a login whose car is not known yet; if the flag is already set, there is
        // nothing to test.
        if (IsLogin::sharedManager()->isCar)
            return nullptr;
        m_app->server().respond(QStringLiteral("index_data"),
                                ScriptedResponse::json(R"({"code":0,"data":{"car_info":)" + carInfo + "}}"));
        return list;
    }
    // A fixed token that lets requests made after the login be told apart from those of the launch
    // session.
    static inline const QString NewToken = QStringLiteral("5e8d2c4a9b1f4d7e8a3c6b0d2f4e6a8c");

    void pull(ServiceListViewController *list)
    {
        // The first push button in the footer is taken as its "more" control.
        QPushButton *more = list->footer()->findChild<QPushButton *>();
        // Scrolls first so the footer is laid out in view and the click lands on it.
        list->tableView()->scrollToBottom();
        QTest::mouseClick(more, Qt::LeftButton);
    }

private slots:
    void init()
    {
        // A fresh harness for each test function and data row, so no scripted reply or session
        // value carries over.
        m_app = std::make_unique<AppHarness>();
    }
    void cleanup()
    {
        // The reply counter goes before the harness it watches.
        m_replies.reset();
        m_app.reset();
        // Undoes launch()'s Denied so the next test starts from an unasked authorization.
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::NotDetermined);
    }

    // The rows trace the request rules: an empty city sends city_id=137 and leaves 137 in the
    // session, lat and lon go out only when both are set, and the inspection list sends no
    // area_id.
    void requestKeys_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("cityid");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QList<QByteArray>>("pairs");   // in the order sent
        QTest::addColumn<QString>("cityAfter");
        // No city: 137 is sent and becomes the session's city; no coordinates, so none are sent.
        QTest::newRow("maintenance without city") << "CareViewController" << "" << "" << ""
            << QList<QByteArray>{"area_id=0", "city_id=137", "p=1"} << "137";
        QTest::newRow("repair with position") << "FixViewController" << "1" << "39.830000" << "116.290000"
            << QList<QByteArray>{"area_id=0", "city_id=1", "lat=39.830000", "lon=116.290000", "p=1"} << "1";
        // Only a latitude, so neither coordinate is sent.
        QTest::newRow("washing, one coordinate") << "WashingViewController" << "" << "39.830000" << ""
            << QList<QByteArray>{"area_id=0", "city_id=137", "p=1"} << "137";
        QTest::newRow("emissions, one coordinate") << "WeiQiViewController" << "3" << "" << "116.290000"
            << QList<QByteArray>{"area_id=0", "city_id=3", "p=1"} << "3";
        QTest::newRow("inspection sends no area") << "AnnuallyViewController" << "5" << "39.830000" << "116.290000"
            << QList<QByteArray>{"city_id=5", "lat=39.830000", "lon=116.290000", "p=1"} << "5";
    }
    void requestKeys()
    {
        QFETCH(QString, screen);
        QFETCH(QString, cityid);
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        QFETCH(QList<QByteArray>, pairs);
        QFETCH(QString, cityAfter);
        launch();
        IsLogin *session = IsLogin::sharedManager();
        session->cityid = cityid;
        session->latitude = lat;
        session->longtitude = lon;
        open(screen);
        // The first request goes out as the list is pushed, so it is waited for before its pairs
        // are read.
        QVERIFY(m_app->server().waitForRequest(QString::fromLatin1(actionOf(screen))));
        QCOMPARE(sentPairs(screen), pairs);
        // Checks the city the session holds after the request, e.g. 137 where it began empty.
        QCOMPARE(session->cityid, cityAfter);
        QCOMPARE(m_app->server().last(QString::fromLatin1(actionOf(screen))).method, QByteArray("POST"));
    }

    // Seven replies are queued in order, each one used once, so every request takes the next one.
    void pagesAppendAndAFailedPageIsAskedAgain()
    {
        const QString screen = QStringLiteral("CareViewController");
        const QByteArray key = listKeyOf(screen);
        const QString action = QString::fromLatin1(actionOf(screen));
        // Page 1 gives two shops; the later replies answer the pulls in turn.
        m_app->server().respondOnce(action, page(key, {shop("1"), shop("2")}));
        m_app->server().respondOnce(action, ScriptedResponse::json("busy", 500));
        m_app->server().respondOnce(action, page(key, {shop("3")}));
        m_app->server().respondOnce(action, page(key, {shop("4")}, 1));   // refused
        m_app->server().respondOnce(action, ScriptedResponse::json("not json"));
        m_app->server().respondOnce(action, page(key, {}));
        m_app->server().respondOnce(action, page(key, {shop("5")}));
        auto *list = open(screen);
        QVERIFY(waitForPage(screen, 1));
        // Trace: p=2 meets the 500 (rows stay 2) and is asked again, getting shop 3 (3); p=3 gets
        // the refused shop 4 (4); p=4 meets the non-JSON reply (4) and is asked again, getting an
        // empty list (4); the empty list still counts as a page, so the last pull asks p=5 and
        // gets shop 5 (5).
        QCOMPARE(list->dataArray().size(), 2);

        // The refused page is a page like any other (its "code" is not read); the failed and
        // the unparsed ones are asked again.
        const QList<QByteArray> expectedPages{"p=2", "p=2", "p=3", "p=4", "p=4", "p=5"};
        const QList<int> expectedRows{2, 3, 4, 4, 4, 5};
        for (int i = 0; i < expectedPages.size(); ++i) {
            pull(list);
            QVERIFY2(waitForPage(screen, i + 2), qPrintable(QString::number(i)));
            // Only the last pair is compared, since the page number follows the area and city
            // pairs.
            QCOMPARE(sentPairs(screen).last(), expectedPages.at(i));
            QCOMPARE(list->dataArray().size(), expectedRows.at(i));
        }
        QCOMPARE(list->dataArray().last().shop_id, QStringLiteral("5"));
        // Once the last page has been handled, the footer must not keep showing the refresh.
        QVERIFY(!list->footer()->isRefreshing());
    }

    // The area menu comes from the first reply whatever its "code"; a reply without the list
    // is no page, so the next pull asks page 1 again.
    void theMenuComesFromARefusedFirstReply()
    {
        const QString screen = QStringLiteral("CareViewController");
        const QString action = QString::fromLatin1(actionOf(screen));
        // The first reply has code 1 and no list key, only an area list.
        m_app->server().respondOnce(action, ScriptedResponse::json(R"({"code":1,"msg":"稍后再试","data":{
            "area_list":[{"county_name":"历下区","id":"11"}]}})"));
        // Every later reply brings a different area, which must not reach the menu.
        m_app->server().respond(action, page(listKeyOf(screen), {shop("1")}, 0, R"([{"county_name":"别的区","id":"99"}])"));
        auto *list = open(screen);
        QVERIFY(waitForPage(screen, 1));
        QVERIFY(list->menu());
        // "全部" is put in front of the reply's areas.
        QCOMPARE(list->meunArray1(), (QStringList{"全部", "历下区"}));
        // With no list key in the reply, there are no rows and no page is counted as loaded.
        QVERIFY(list->dataArray().isEmpty());
        pull(list);
        QVERIFY(waitForPage(screen, 2));
        // Page 1 is asked again because the first reply did not count as a page.
        QCOMPARE(sentPairs(screen).last(), QByteArray("p=1"));
        QCOMPARE(list->dataArray().size(), 1);
        // The menu is built once; the second reply's "别的区" is ignored.
        QCOMPARE(list->meunArray1(), (QStringList{"全部", "历下区"}));
    }

    // The emissions list opened by its link before the home page knows the city waits for
    // the city and then asks page 1 of it; a pull while it waits asks nothing.
    void theEmissionsLinkWaitsForTheCity()
    {
        // The city request is among the home requests launch() holds back, so this answer waits
        // until it is released.
        m_app->server().respond(QStringLiteral("get_city_id"), ScriptedResponse::ok(R"({"id":"137"})"));
        launch();
        QVERIFY(IsLogin::sharedManager()->cityid.isEmpty());
        const QString action = QStringLiteral("get_weiqi_list");
        m_app->server().respond(action, page("weiqi_list", {shop("1"), shop("2")}));
        // The list is not opened through open() here, so the reply counter is set up by hand
        // before the link pushes it.
        m_replies = std::make_unique<FinishedReplies>();
        // The app link pushes the emissions list while the session still has no city.
        QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://weiqi"))));
        auto *list = m_app->top<WeiQiViewController>();
        QVERIFY(list);
        QVERIFY(list->isWaitingForCity());
        pull(list);
        // The pull while waiting must send nothing within the short wait.
        QVERIFY(!m_app->server().waitForRequest(action, 1, 300));

        // Releasing the city lets the list ask page 1 of city 137.
        m_app->server().release(QStringLiteral("get_city_id"));
        QVERIFY(waitForPage(QStringLiteral("WeiQiViewController")));
        // Exactly one request: the earlier pull was not kept to run once the city came.
        QCOMPARE(m_app->server().count(action), 1);
        QCOMPARE(sentPairs(QStringLiteral("WeiQiViewController")), (QList<QByteArray>{"area_id=0", "city_id=137", "p=1"}));
        QCOMPARE(list->dataArray().size(), 2);
        pull(list);
        QVERIFY(m_app->server().waitForRequest(action, 2));
        // The page counter moves on from the page 1 asked after the city came.
        QCOMPARE(sentPairs(QStringLiteral("WeiQiViewController")).last(), QByteArray("p=2"));
    }

    void aPullWhileAPageIsOnItsWayAsksNothingMore()
    {
        const QString screen = QStringLiteral("FixViewController");
        const QString action = QString::fromLatin1(actionOf(screen));
        m_app->server().respond(action, page(listKeyOf(screen), {shop("1")}));
        auto *list = open(screen);
        QVERIFY(waitForPage(screen, 1));
        // From here the list requests are answered only on release.
        m_app->server().hold(action);
        pull(list);
        pull(list);
        // A page is asked for inside the tap, so the second pull would be out already.
        QCOMPARE(pendingRequests(action), 1);
        QVERIFY(m_app->server().waitForRequest(action, 2));
        // Page 1 plus the single held page 2.
        QCOMPARE(m_app->server().count(action), 2);
        m_app->server().release(action);
        QVERIFY(waitForPage(screen, 2));
        // Page 1's shop plus the released page 2's shop.
        QCOMPARE(list->dataArray().size(), 2);
        pull(list);
        QVERIFY(m_app->server().waitForRequest(action, 3));
        // The page counter advanced once for the two pulls, so the next pull asks page 3.
        QCOMPARE(sentPairs(screen).last(), QByteArray("p=3"));
    }

    void theAreaMenuNarrowsTheList()
    {
        const QString screen = QStringLiteral("WashingViewController");
        const QByteArray key = listKeyOf(screen);
        const QString action = QString::fromLatin1(actionOf(screen));
        // The first reply's areas make the menu; an entry without id is left out. Later
        // replies bring other areas, which change nothing.
        m_app->server().respondOnce(action, page(key, {shop("1"), shop("2")}, 0,
            R"([{"county_name":"历下区","id":"11"},{"county_name":"无编号区"},{"county_name":"市中区","id":12}])"));
        m_app->server().respondOnce(action, page(key, {shop("3")}, 0, R"([{"county_name":"别的区","id":"99"}])"));
        m_app->server().respondOnce(action, page(key, {shop("4")}));
        m_app->server().respond(action, page(key, {shop("12-1")}));
        auto *list = open(screen);
        // No menu exists until the first reply brings the areas.
        QVERIFY(list->menu() == nullptr);
        QVERIFY(waitForPage(screen, 1));
        pull(list);
        QVERIFY(waitForPage(screen, 2));
        pull(list);
        QVERIFY(waitForPage(screen, 3));
        QCOMPARE(list->dataArray().size(), 4);

        DropDownMenu *menu = list->menu();
        QVERIFY(menu);
        // The area column plus two more columns.
        QCOMPARE(menu->columnCount(), 3);
        QCOMPARE(menu->columnTitle(0), QStringLiteral("全部"));
        QCOMPARE(menu->columnTitle(1), QStringLiteral("热门店铺"));
        QCOMPARE(menu->columnTitle(2), QStringLiteral("距离远近"));
        QCOMPARE(list->meunArray1(), (QStringList{"全部", "历下区", "市中区"}));
        // Ids line up with the titles: "0" for "全部", then 11 and 12, read from a string and a
        // number alike; the entry without id has neither title nor id.
        QCOMPARE(list->areaIdArray(), (QStringList{"0", "11", "12"}));

        // "热门店铺" only retitles its column.
        QTest::mouseClick(menu->columnButton(1), Qt::LeftButton);
        QVERIFY(menu->list());
        QVERIFY(AppHarness::tapRow(menu->list(), 0));
        // Tapping a row closes the menu (-1 means no column is open).
        QCOMPARE(menu->openColumn(), -1);
        QCOMPARE(menu->columnTitle(1), QStringLiteral("热门店铺"));
        // Still three requests: this choice sends nothing and keeps the rows.
        QCOMPARE(m_app->server().count(action), 3);
        QCOMPARE(list->dataArray().size(), 4);

        // An area: page 1 of that area replaces the rows.
        QTest::mouseClick(menu->columnButton(0), Qt::LeftButton);
        // The area column lists all three areas.
        QCOMPARE(menu->list()->model()->rowCount(), 3);
        m_app->screenshot(QStringLiteral("shops_washing_menu_fake"));
        // Row 2 is "市中区", id 12.
        QVERIFY(AppHarness::tapRow(menu->list(), 2));
        QCOMPARE(menu->columnTitle(0), QStringLiteral("市中区"));
        QVERIFY(waitForPage(screen, 4));
        // A choice starts over at p=1 with area_id=12.
        QCOMPARE(sentPairs(screen), (QList<QByteArray>{"area_id=12", "city_id=137", "p=1"}));
        // The four old rows are replaced by the single shop of the area's page 1.
        QCOMPARE(list->dataArray().size(), 1);
        QCOMPARE(list->dataArray().first().shop_id, QStringLiteral("12-1"));
        // The fourth reply's areas still did not change the menu.
        QCOMPARE(list->meunArray1().size(), 3);

        // "全部" again: area "0" from page 1.
        QTest::mouseClick(menu->columnButton(0), Qt::LeftButton);
        // Row 0 maps to area "0", again from p=1; the persistent reply gives the one shop "12-1".
        QVERIFY(AppHarness::tapRow(menu->list(), 0));
        QVERIFY(waitForPage(screen, 5));
        QCOMPARE(sentPairs(screen), (QList<QByteArray>{"area_id=0", "city_id=137", "p=1"}));
        QCOMPARE(list->dataArray().size(), 1);
    }

    void aReplyForAnEarlierAreaIsDropped()
    {
        const QString screen = QStringLiteral("CareViewController");
        const QByteArray key = listKeyOf(screen);
        const QString action = QString::fromLatin1(actionOf(screen));
        // Page 1, then the held page 2 of all areas, then page 1 of the chosen area, in request
        // order.
        m_app->server().respondOnce(action, page(key, {shop("1")}));
        m_app->server().respondOnce(action, page(key, {shop("old-2")}));
        m_app->server().respondOnce(action, page(key, {shop("new-1")}));
        auto *list = open(screen);
        QVERIFY(waitForPage(screen, 1));

        m_app->server().hold(action);
        // The request goes out even though its reply is held.
        pull(list);                                   // page 2 of all areas, held back
        QVERIFY(m_app->server().waitForRequest(action, 2));
        QTest::mouseClick(list->menu()->columnButton(0), Qt::LeftButton);
        // Row 1 is "历下区", id 11, from the default areas.
        QVERIFY(AppHarness::tapRow(list->menu()->list(), 1));              // 历下区 while page 2 is on its way
        QVERIFY(m_app->server().waitForRequest(action, 3));
        // Both held replies come now; the one answering the earlier area must not reach the rows.
        m_app->server().release(action);
        QVERIFY(waitForPage(screen, 3));
        QCOMPARE(list->dataArray().size(), 1);
        // Only the chosen area's page 1 remains; neither shop "1" nor "old-2" is kept.
        QCOMPARE(list->dataArray().first().shop_id, QStringLiteral("new-1"));
        // The next pull asks page 2 of the chosen area.
        m_app->server().respond(action, page(key, {}));
        pull(list);
        QVERIFY(m_app->server().waitForRequest(action, 4));
        // The dropped reply did not move the page counter: area 11 goes on with p=2.
        QCOMPARE(sentPairs(screen), (QList<QByteArray>{"area_id=11", "city_id=137", "p=2"}));
    }

    // The rows trace a row's display: the distance text is shown as sent, a number becomes its
    // digits, "0km" or no distance shows a single space; the count shows only with server_time,
    // number or string; the rating reads shop_star as number or string, absent counting as 0.
    void rowsShowTheShop_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<bool>("countShown");
        QTest::addColumn<double>("rating");
        QTest::newRow("under a kilometre") << "CareViewController"
            << QByteArray(R"({"shop_name":"甲","distance_str":"0.8km","server_time":12,"shop_star":2.5})") << "0.8km" << true << 2.5;
        QTest::newRow("kilometres") << "CareViewController"
            << QByteArray(R"({"shop_name":"甲","distance_str":"3.2km","server_time":"12","shop_star":"5"})") << "3.2km" << true << 5.0;
        // No server_time, so the count label is hidden; shop_star 0 gives rating 0.
        QTest::newRow("zero") << "FixViewController"
            << QByteArray(R"({"shop_name":"甲","distance_str":"0km","shop_star":0})") << " " << false << 0.0;
        QTest::newRow("absent") << "WashingViewController" << QByteArray(R"({"shop_name":"甲"})") << " " << false << 0.0;
        // The number 2 is shown as "2"; the string "3.5" gives rating 3.5.
        QTest::newRow("a number") << "AnnuallyViewController"
            << QByteArray(R"({"shop_name":"甲","distance_str":2,"shop_star":"3.5"})") << "2" << false << 3.5;
    }
    void rowsShowTheShop()
    {
        QFETCH(QString, screen);
        QFETCH(QByteArray, entry);
        QFETCH(QString, distance);
        QFETCH(bool, countShown);
        QFETCH(double, rating);
        launchInCity();
        m_app->server().respond(QString::fromLatin1(actionOf(screen)), page(listKeyOf(screen), {entry}));
        auto *list = open(screen);
        QVERIFY(waitForPage(screen, 1));
        // Cells exist only after the table has laid out the reply's rows.
        QVERIFY(AppHarness::waitFor([list] { return !list->tableView()->visibleCells().isEmpty(); }));
        // Every list's rows are checked as this cell class.
        auto *cell = qobject_cast<CareTableViewCell *>(list->tableView()->visibleCells().first());
        QVERIFY(cell);
        QCOMPARE(cell->findChild<QLabel *>(QStringLiteral("nameLabel"))->text(), QStringLiteral("甲"));
        QCOMPARE(cell->findChild<QLabel *>(QStringLiteral("disanceLabel"))->text(), distance);
        QLabel *count = cell->findChild<QLabel *>(QStringLiteral("countLabel"));
        QCOMPARE(count->isVisible(), countShown);
        if (countShown)
            QCOMPARE(count->text(), QStringLiteral("已保养12辆"));
        QCOMPARE(cell->findChild<StarRatingView *>()->rating(), rating);
        // Each list's rows share the fixed row height.
        QCOMPARE(cell->height(), CareTableViewCell::RowHeight);
    }

    // The rows trace the gate: logged out leads to the login screen; logged in without a car shows
    // the alert for maintenance and repair; inspection needs no car. The inputs are the properties
    // the pushed screen should get from row 1, shop "7".
    void rowsOpenTheShopBehindTheGate_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("hasCar");
        QTest::addColumn<QString>("opens");   // the pushed screen's name, or the alert's message
        QTest::addColumn<QString>("title");
        QTest::addColumn<QVariantMap>("inputs");
        // "count" comes from server_time "12" and "distance" from distance_str, both from
        // shop("7").
        const QVariantMap care{{"idStr", "7"}, {"count", "12"}, {"distance", "1.5km"}};
        QTest::newRow("maintenance, logged out") << "CareViewController" << false << false << "LoginViewController" << "" << QVariantMap();
        QTest::newRow("maintenance, no car") << "CareViewController" << true << false << "请先添加车辆" << "" << QVariantMap();
        QTest::newRow("maintenance") << "CareViewController" << true << true << "DetailCareViewController" << "商铺" << care;
        QTest::newRow("repair, no car") << "FixViewController" << true << false << "请先添加车辆" << "" << QVariantMap();
        QTest::newRow("repair") << "FixViewController" << true << true << "PostImageViewController" << "维修支付"
            << QVariantMap{{"shopName", "店7"}, {"shopid", "7"}};
        QTest::newRow("washing") << "WashingViewController" << true << true << "DetailWashController" << "店铺详情"
            << QVariantMap{{"idStr", "7"}, {"distance", "1.5km"}};
        QTest::newRow("emissions, logged out") << "WeiQiViewController" << false << false << "LoginViewController" << "" << QVariantMap();
        QTest::newRow("emissions") << "WeiQiViewController" << true << true << "DetailWeiqiVC" << "店铺详情"
            << QVariantMap{{"idStr", "7"}};
        QTest::newRow("inspection, logged out") << "AnnuallyViewController" << false << false << "LoginViewController" << "" << QVariantMap();
        QTest::newRow("inspection needs no car") << "AnnuallyViewController" << true << false << "DetailAnnually" << "商铺"
            << QVariantMap{{"idStr", "7"}, {"distance", "1.5km"}};
    }
    void rowsOpenTheShopBehindTheGate()
    {
        QFETCH(QString, screen);
        QFETCH(bool, loggedIn);
        QFETCH(bool, hasCar);
        QFETCH(QString, opens);
        QFETCH(QString, title);
        QFETCH(QVariantMap, inputs);
        launchInCity();
        m_app->server().respond(QString::fromLatin1(actionOf(screen)), page(listKeyOf(screen), {shop("6"), shop("7")}));
        auto *list = open(screen);
        QVERIFY(waitForPage(screen, 1));
        // Set after page 1 has been handled, so only the tap's gate reads them.
        IsLogin::sharedManager()->isLog = loggedIn;
        IsLogin::sharedManager()->isCar = hasCar;

        // Row 1 is shop "7", the second of the two shops.
        QVERIFY(AppHarness::tapRow(list->tableView(), 1));
        // Alert messages in the rows begin with a non-ASCII character, screen names with an ASCII
        // letter; that first character picks the branch.
        if (opens.at(0).unicode() > 127) {   // an alert's message
            QVERIFY(m_app->alert());
            QVERIFY(m_app->alert()->title().isEmpty());
            QCOMPARE(m_app->alert()->message(), opens);
            // The alert has one button and no title.
            QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
            m_app->tapAlert(QStringLiteral("确定"));
            // Dismissing the alert leaves the list on top; nothing was pushed.
            QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(list));
            return;
        }
        ViewController *top = m_app->topScreen();
        QVERIFY(top != list);
        QCOMPARE(top->objectName(), opens);
        // The pushed screen hides the tab bar, as the list set out to when it was pushed.
        QVERIFY(m_app->tabBar()->isTabBarHidden());
        if (!title.isEmpty())
            QCOMPARE(top->title(), title);
        // Each expected input is read as a property of the pushed screen and compared as text.
        for (auto it = inputs.constBegin(); it != inputs.constEnd(); ++it)
            QCOMPARE(top->property(it.key().toUtf8().constData()).toString(), it.value().toString());
    }

    // Just after a login the car on record is not known yet (the home data are stale): a
    // row's gate asks for the home data before deciding, so that a user with a car on record
    // is let through and only one without is told to add one.
    void rowGateAsksForTheCarAfterALogin_data()
    {
        QTest::addColumn<QByteArray>("carInfo");
        QTest::addColumn<QString>("opens");   // the pushed screen's name, or the alert's message
        QTest::newRow("a car on record") << QByteArray(R"({"car_no":"鲁A12345"})") << "DetailCareViewController";
        QTest::newRow("no car") << QByteArray("{}") << "请先添加车辆";
    }
    void rowGateAsksForTheCarAfterALogin()
    {
        QFETCH(QByteArray, carInfo);
        QFETCH(QString, opens);
        ServiceListViewController *list = openAfterALogin(carInfo);
        QVERIFY(list);
        // Releasing the held home data lets the gate's request complete with the car info scripted
        // for the row.
        m_app->server().release(QStringLiteral("index_data"));

        QVERIFY(AppHarness::tapRow(list->tableView(), 1));
        if (opens.at(0).unicode() > 127) {   // an alert's message
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), opens);
        } else {
            // The pushed screen appears only once the home data reply arrives, so it is waited
            // for.
            QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != list; }));
            QCOMPARE(m_app->topScreen()->objectName(), opens);
        }
        // The gate's home request carries the token of the new login, not the launch one.
        QCOMPARE(m_app->server().last(QStringLiteral("index_data")).formValue(QStringLiteral("token")), NewToken);
    }

    // While the row's gate asks for the home data, the row takes no second tap: a double tap
    // or a second Enter on it sends one "index_data" and opens one shop page.
    void aSecondTapWhileTheCarIsAskedOpensOneScreen_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tapped twice") << "tap";
        QTest::newRow("Enter twice") << "enter";
    }
    void aSecondTapWhileTheCarIsAskedOpensOneScreen()
    {
        QFETCH(QString, how);
        ServiceListViewController *list = openAfterALogin(R"({"car_no":"鲁A12345"})");
        QVERIFY(list);
        // Counts only the home requests carrying the new token, leaving out the launch's own.
        const auto askedForTheUser = [&] {
            int asked = 0;
            for (const RecordedRequest &request : m_app->server().requestsTo(QStringLiteral("index_data")))
                asked += request.formValue(QStringLiteral("token")) == NewToken;
            return asked;
        };
        // The stack size before the taps, so exactly one pushed screen can be checked.
        const qsizetype screens = m_app->navigation()->viewControllers().size();

        if (how == QLatin1String("tap")) {
            QVERIFY(AppHarness::tapRow(list->tableView(), 1));
            QVERIFY(AppHarness::tapRow(list->tableView(), 1));
        } else {
            // Enter goes first to the row through the harness, then a second Return goes to the
            // window.
            QVERIFY(AppHarness::pressRow(list->tableView(), 1, QStringLiteral("enter")));
            AppHarness::pressKey(m_app->window(), Qt::Key_Return);
        }
        // The first tap or Enter has reached the gate and its request is out before the second is
        // judged.
        QVERIFY(AppHarness::waitFor([&] { return askedForTheUser() >= 1; }));
        // Lets the second tap or key be delivered while the request is still held.
        QCoreApplication::processEvents();
        m_app->server().release(QStringLiteral("index_data"));
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != list; }));
        // All home requests have finished before they are counted.
        QTRY_COMPARE(pendingRequests(QStringLiteral("index_data")), 0);
        // The second tap or Enter sent no request of its own.
        QCOMPARE(askedForTheUser(), 1);
        QCOMPARE(m_app->navigation()->viewControllers().size(), screens + 1);
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("DetailCareViewController"));
    }

    // With the menu in place, Tab goes from "返回" to the menu's three columns and on to the
    // shops, as on every other screen the bar's back button comes first.
    void backComesFirstInTheTabOrder_data()
    {
        // One row per list named here; each waits for its menu below.
        QTest::addColumn<QString>("className");
        for (const char *name : {"CareViewController", "FixViewController", "WashingViewController"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void backComesFirstInTheTabOrder()
    {
        QFETCH(QString, className);
        auto *list = open(className);
        QVERIFY(waitForPage(className));
        // The menu is built only once the first reply has been handled.
        QTRY_VERIFY(list->menu());
        // Focus and the Tab walk need the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        QWidget *back = m_app->navigation()->navigationBar()->backButton();
        // The walk starts from the back button as if Tab had just reached it.
        back->setFocus(Qt::TabFocusReason);
        const QList<QWidget *> stops = TabStops::walk(m_app->window());
        // The described order is only for the failure message.
        QStringList order{TabStops::describe(back)};
        for (QWidget *stop : stops)
            order << TabStops::describe(stop);
        const QList<QWidget *> expected{list->menu()->columnButton(0), list->menu()->columnButton(1),
                                        list->menu()->columnButton(2), list->tableView()};
        // Only the first four stops are compared; any after the table are free.
        QVERIFY2(stops.mid(0, expected.size()) == expected, qPrintable(order.join(QStringLiteral(" → "))));
    }

    void inspectionTabsTurnThePages()
    {
        launchInCity();
        auto *screen = open<AnnuallyViewController>(QStringLiteral("AnnuallyViewController"));
        QVERIFY(screen);
        QVERIFY(waitForPage(QStringLiteral("AnnuallyViewController"), 1));
        // The pager's pages are each one pager width wide, so tab n rests at offset n × w.
        ScrollView *pager = screen->scrollView();
        const int w = pager->width();
        QVERIFY(w > 0);
        QCOMPARE(screen->selectedTab(), 0);
        // The text pages are filled when the screen is built.
        QVERIFY(screen->findChild<QPlainTextEdit *>(QStringLiteral("notesText"))->toPlainText().startsWith(QStringLiteral("车主")));
        QVERIFY(screen->findChild<QPlainTextEdit *>(QStringLiteral("documentsText"))->toPlainText().contains(QStringLiteral("「委托书」")));

        QTest::mouseClick(screen->button3(), Qt::LeftButton);
        QVERIFY(screen->button3()->isChecked());
        QVERIFY(!screen->button1()->isChecked());
        // button3 is the third tab, at offset 2 × w.
        QTRY_COMPARE(pager->contentOffset().x(), 2 * w);

        // A swipe back by one page comes to rest on "须知".
        pager->dragBy(w);
        QTRY_COMPARE(pager->contentOffset().x(), w);
        // Landing on a page by swiping checks its tab too.
        QTRY_VERIFY(screen->button2()->isChecked());
        QVERIFY(!screen->button3()->isChecked());

        QTest::mouseClick(screen->button1(), Qt::LeftButton);
        QTRY_COMPARE(pager->contentOffset().x(), 0);
        QVERIFY(screen->button1()->isChecked());
        // The first tab's page holds the shop table, which must be shown again.
        QVERIFY(screen->tableView()->isVisible());
    }

    // Assistive technology switches the pages with the tabs' toggle, as the other page switches
    // do: the toggled tab alone is selected and its page comes; toggling the selected tab again
    // leaves it selected on its page.
    void inspectionTabsTurnThePagesByToggle()
    {
        launchInCity();
        auto *screen = open<AnnuallyViewController>(QStringLiteral("AnnuallyViewController"));
        QVERIFY(screen);
        ScrollView *pager = screen->scrollView();
        const int w = pager->width();
        QVERIFY(w > 0);
        const auto toggle = [](QPushButton *tab) {
            // The tab's accessible node is reached through the Qt accessibility interface.
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(tab);
            // The node's name is the tab's own text.
            QCOMPARE(node->text(QAccessible::Name), tab->text());
            QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        };
        const QList<QPushButton *> tabs{screen->button1(), screen->button2(), screen->button3()};
        // The second 2 toggles the tab that is already selected; it must stay selected on its
        // page.
        for (int tab : {1, 2, 2, 0}) {
            toggle(tabs.at(tab));
            // Each tab brings its page to tab × w.
            QTRY_COMPARE(pager->contentOffset().x(), tab * w);
            for (int other = 0; other < 3; ++other)
                QTRY_COMPARE(tabs.at(other)->isChecked(), other == tab);
            QCOMPARE(screen->selectedTab(), tab);
        }
    }
};

// Creates the application object the widgets need and runs every private slot as a test; the moc
// include below is needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestServiceLists)
#include "tst_servicelists.moc"
