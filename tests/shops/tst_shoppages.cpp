/*
 * Tests the shop detail pages end to end through AppHarness: a test scripts the harness server's
 * reply to a named request (such as "shop_index" or a favourite action), pushes a page onto the
 * navigation stack, waits for the reply, and then reads the page's model, table rows, cells,
 * alerts and the screens it opens. The helpers run in a fixed order: launch sets the shared
 * IsLogin session that the pages read (login, token, car, location) and creates the reply counter,
 * openCare or openRecommended builds and pushes a page, and waitForShop blocks on that counter
 * before anything is checked. init builds a fresh harness for every test, and cleanup destroys the
 * counter before the harness. Data-driven tests pair a _data table with the test of the same name.
 */
#include "garage/CarModelSteps.h"
#include "support/AccessibilityTree.h"
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "account/ShowImageView.h"
#include "garage/AddCarViewController.h"
#include "garage/PickerView.h"
#include "platform/AlertController.h"
#include "platform/LocationManager.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/PictureButton.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/UrlOpener.h"
#include "shell/IsLogin.h"
#include "shell/Screens.h"
#include "shell/Session.h"
#include "shops/DetailCareViewController.h"
#include "shops/JiYouCell.h"
#include "shops/RecommendShopDetailViewController.h"
#include "shops/ShopInfoCell.h"
#include "shops/ShopServiceCell.h"

#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <cmath>

namespace {
// The token that launch stores as the username of a logged-in session; requests are expected to
// echo it as their "token" form field.
const QString Token = QStringLiteral("0123456789abcdef0123");

// Builds a JSON array of count packages, where package i has id "j<i>", a name ending in i, price
// 100*i written with ".00", and an "extra" key the page does not read. For example, count 2 gives
// prices "100.00" and "200.00", and count 0 gives "[]". The "extra" key lets the booking test
// check that the package object is handed on whole.
QByteArray packagesJson(int count)
{
    QByteArray list;
    // The comma goes in front of every element after the first, because list is still empty on the
    // first pass.
    for (int i = 1; i <= count; ++i)
        list += (list.isEmpty() ? "" : ",") + QByteArray(R"({"jiyou_id":"j)") + QByteArray::number(i)
                + R"(","jiyou_name":"套餐)" + QByteArray::number(i) + R"(","jiyou_price":")"
                + QByteArray::number(100 * i) + R"(.00","extra":)" + QByteArray::number(i) + "}";
    return "[" + list + "]";
}

// A "shop_index" reply: "is_fav" both in "data" and in "shop_info" (the latter counts).
QByteArray shopReply(int pictures = 3, int packages = 3, const QByteArray &tel = "010-6123 4567",
                     const QByteArray &isFav = "1")
{
    // One picture URL for each entry of "shop_img_list"; with pictures 0 the list stays empty.
    QByteArray urls;
    for (int i = 1; i <= pictures; ++i)
        urls += (urls.isEmpty() ? "" : ",") + QByteArray("\"http://127.0.0.1:9/p") + QByteArray::number(i) + ".png\"";
    // Car 7 with its plate, the star as the string "3.5", and lat 39.8 / lon 116.2, which the
    // locate test later reads back as baiduy / baidux.
    return R"({"code":0,"msg":"","data":{"is_fav":"0","jiyou_list":)" + packagesJson(packages)
           + R"(,"car_info":{"car_id":7,"car_no":"鲁A12345"},"shop_info":{"shop_id":"1001","shop_name":"一号店",)"
           + R"("shop_addr":"丰台路1号","shop_tel":")" + tel + R"(","shop_star":"3.5","gps_lat":"39.8","gps_lon":"116.2",)"
           + R"("shop_desc":"好店","is_fav":")" + isFav + R"(","shop_img_list":[)" + urls + "]}}}";
}
// A page that loads its shop again, as a page built on the frame may.
class ReloadingPage : public DetailCareViewController
{
public:
    using ShopDetailPage::loadData;
};
} // namespace

// The shop pages: what "shop_index" shows, the favourite star, the shop cell's locate and call,
// the picture viewer, the maintenance packages handed to the booking, and the recommended
// page's gates and service buttons.
class TestShopPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Counts finished replies by request name. It is created in launch, so it stays null in tests
    // that never call launch, and cleanup resets it before the harness it listens to.
    std::unique_ptr<FinishedReplies> m_replies;

    // Location is denied here so that no location prompt comes in the way, and cleanup sets it
    // back to NotDetermined. A logged-out user gets a single space as username rather than the
    // token. The latitude and longtitude set here come back as the "lat" and "lon" fields of the
    // recommended page's request.
    void launch(bool loggedIn = true, bool hasCar = true)
    {
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::Denied);
        m_app->launchWithHomeHeld();
        m_replies = std::make_unique<FinishedReplies>();
        IsLogin *session = IsLogin::sharedManager();
        session->isLog = loggedIn;
        session->username = loggedIn ? Token : QStringLiteral(" ");
        session->isCar = hasCar;
        session->latitude = QStringLiteral("39.827002");
        session->longtitude = QStringLiteral("116.289711");
    }

    // Hides the bottom bar and pushes without animation, so the page is on top as soon as this
    // returns. It returns the same pointer so callers can chain it, as openRecommended does.
    template <class T> T *push(T *page)
    {
        page->setHidesBottomBarWhenPushed(true);
        m_app->navigation()->pushViewController(page, false);
        return page;
    }

    // "shop_index" is scripted before the push so that the reply is ready whenever the page sends
    // its request. count and distance are set on the page, not in the reply, and the test expects
    // them back in the model as server_time and distance.
    DetailCareViewController *openCare(const QByteArray &reply = shopReply())
    {
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(reply));
        auto *page = new DetailCareViewController;
        page->idStr = QStringLiteral("1001");
        page->count = QStringLiteral("88");
        page->distance = QStringLiteral("1.2km");
        push(page);
        return page;
    }

    // The default flags offer "baoyang" and "weixiu" but not "xiche"; recommendedServiceButtons
    // relies on this, because its button 1 gets the not-offered alert. Callers script "shop_index"
    // themselves, since the gate tests expect no request at all.
    RecommendShopDetailViewController *openRecommended(const QByteArray &flags = R"("is_baoyang":"1","is_xiche":"0","is_weixiu":"1")")
    {
        auto *page = new RecommendShopDetailViewController;
        page->shopModel = RecommendShopModel::modelWithDict(
            QJsonDocument::fromJson(R"({"shop_id":"1001","shop_name":"一号店","server_time":"88","distance_str":"1.2km",)"
                                    + flags + "}")
                .object());
        // The page's own fields are copied from the model, so a service button can pass them on
        // (id 1001, time "88", distance "1.2km").
        page->idStr = page->shopModel.shop_id;
        page->count = page->shopModel.server_time;
        page->distance = page->shopModel.distance_str;
        return push(page);
    }

    bool waitForShop(int count = 1)
    {
        // Returns false if the harness gives up before count finished "shop_index" replies have
        // arrived; waitForShop(2) waits for a second reply.
        return AppHarness::waitFor([&] { return m_replies->count(QStringLiteral("shop_index")) >= count; });
    }

    // The table row of a section's row, scrolled into view and tapped.
    static bool tapSectionRow(ShopDetailPage *page, int section, int row)
    {
        // tableRow turns a section/row pair into a flat table row, or -1 when that row does not
        // exist.
        return AppHarness::tapRow(page->tableView(), page->rows()->tableRow(section, row));
    }

    static ShopInfoCell *shopCell(ShopDetailPage *page)
    {
        // The row is scrolled into view before the cell is looked up. The cast gives null if
        // another kind of cell sits there, and the callers check for that with QVERIFY.
        const int row = page->rows()->tableRow(0, 0);
        page->tableView()->scrollTo(page->rows()->index(row));
        return qobject_cast<ShopInfoCell *>(page->tableView()->cellForRow(row));
    }

    static QList<QPair<QString, QString>> sent(const RecordedRequest &request)
    {
        // The form pairs keep the order they were sent in, so the keys lists below check the order
        // as well as the values.
        return request.formPairs();
    }

    // The relative luminance of a colour as painted (sRGB), 0 for black to 1 for white.
    static double luminance(QRgb colour)
    {
        // Turns an 8-bit sRGB channel into linear light: 0 gives 0 and 255 gives 1. 128 gives
        // about 0.502 → ((0.502+0.055)/1.055)^2.4 ≈ 0.216, and very dark values use the straight
        // c/12.92 segment instead.
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        // The three weights add up to 1, so white gives 1 and black gives 0.
        return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
    }

    // The contrast of the bar's white title with what is painted around its letters at the
    // window's top, taking the lightest of it: 21 is black, 1 is white on white.
    static double titleContrast(QWidget *window, QLabel *title)
    {
        // The whole window is grabbed, so the picture and the bar under the title are measured as
        // painted together.
        const QImage shown = window->grab().toImage();
        // The label's rectangle in window coordinates, matching the grabbed image.
        const QRect label(title->mapTo(window, QPoint()), title->size());
        // The text's bounding box centred in the label approximates where the glyphs are drawn.
        const QRect letters = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                                  title->fontMetrics().boundingRect(title->text()).size(), label);
        // Only the rows the letters span are scanned, and a 4-pixel margin around the letters is
        // skipped, so the white glyphs and their edges never count as background.
        double lightest = 0;
        for (int y = letters.top(); y <= letters.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x)
                if (x < letters.left() - 4 || x > letters.right() + 4)
                    lightest = qMax(lightest, luminance(shown.pixel(x, y)));
        // A contrast ratio of (L1+0.05)/(L2+0.05) against the lightest background: white on white
        // gives 1.05/1.05 = 1 and white on black gives 1.05/0.05 = 21. To pass 4.5, the background
        // luminance must stay at or below about 1.05/4.5 − 0.05 ≈ 0.18.
        return (luminance(title->palette().color(QPalette::WindowText).rgb()) + 0.05) / (lightest + 0.05);
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
    }
    void cleanup()
    {
        // The counter goes first, because it listens to the harness that is destroyed next.
        m_replies.reset();
        m_app.reset();
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::NotDetermined);
    }

    // Each of the five shop pages starts under the see-through bar: the shop's picture (here
    // the light placeholder, as while pictures load) shows through it, and the white title
    // stays readable over it, at the contrast asked of text (4.5 : 1).
    void titleReadableOverThePictureAtTheTop_data()
    {
        // Each row names a page by class name. The recommended page has its own opener; the other
        // four are built by name through Screens.
        QTest::addColumn<QString>("page");
        QTest::newRow("recommended") << QStringLiteral("RecommendShopDetailViewController");
        QTest::newRow("maintenance") << QStringLiteral("DetailCareViewController");
        QTest::newRow("wash") << QStringLiteral("DetailWashController");
        QTest::newRow("inspection") << QStringLiteral("DetailAnnually");
        QTest::newRow("emissions") << QStringLiteral("DetailWeiqiVC");
    }
    void titleReadableOverThePictureAtTheTop()
    {
        QFETCH(QString, page);
        launch();
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply()));
        // Screens::create gets the shop id as the "idStr" property. If the created object is not a
        // ShopDetailPage, the cast gives null, and QVERIFY(shown) fails on it.
        ShopDetailPage *shown = page == QLatin1String("RecommendShopDetailViewController")
                                    ? openRecommended()
                                    : push(qobject_cast<ShopDetailPage *>(
                                          Screens::create(page, {{QStringLiteral("idStr"), QStringLiteral("1001")}})));
        QVERIFY(shown);
        QVERIFY(waitForShop());
        // Waits until the first pictures are placed, so the grab shows the placeholder and not an
        // empty scroll view.
        QTRY_VERIFY(!shown->pictures().isEmpty());

        NavigationBar *bar = m_app->navigation()->navigationBar();
        QCOMPARE(bar->titleLabel()->text(), shown->title());
        // The pictures lie under the bar, from the window's top.
        QCOMPARE(shown->scrollView()->mapTo(m_app->window(), QPoint()).y(), bar->mapTo(m_app->window(), QPoint()).y());
        const double contrast = titleContrast(m_app->window(), bar->titleLabel());
        // Only the maintenance row saves a screenshot, so the five rows do not overwrite one file.
        if (page == QLatin1String("DetailCareViewController"))
            m_app->screenshot(QStringLiteral("shop_page_top"));
        // On failure the message prints the measured contrast to two decimals.
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1 : 1").arg(contrast, 0, 'f', 2)));
    }

    void shopIndexFillsTheMaintenancePage()
    {
        launch();
        DetailCareViewController *page = openCare();
        QVERIFY(waitForShop());
        // The maintenance page sends exactly these three fields in this order, with type
        // "baoyang".
        const QList<QPair<QString, QString>> keys{{"shop_id", "1001"}, {"token", Token}, {"type", "baoyang"}};
        QCOMPARE(sent(m_app->server().last(QStringLiteral("shop_index"))), keys);

        // The model stays empty until a reply with a shop has been read.
        QVERIFY(page->model().has_value());
        const DetailCareModel &shop = *page->model();
        QCOMPARE(shop.shop_name, QStringLiteral("一号店"));
        // The reply's star string "3.5" is read as a number.
        QCOMPARE(shop.shop_star, 3.5);
        QCOMPARE(shop.server_time, QStringLiteral("88"));
        QCOMPARE(shop.distance, QStringLiteral("1.2km"));
        // "is_fav" of "shop_info" wins over the one of "data".
        QVERIFY(page->isCollected());
        // The numeric car_id 7 comes out as the string "7".
        QCOMPARE(page->car_id(), QStringLiteral("7"));
        QCOMPARE(page->car_no(), QStringLiteral("鲁A12345"));

        // Three pictures, one page each.
        QCOMPARE(page->scrollView()->contentSize().width(), 3 * page->scrollView()->width());
        QVERIFY(page->pictures().contains(0));

        // Shop cell, "选择机油套餐" with three packages (the first chosen and recommended), "详情" and the description.
        ShopInfoCell *cell = shopCell(page);
        QVERIFY(cell);
        QCOMPARE(cell->nameLabel()->text(), QStringLiteral("一号店"));
        QCOMPARE(cell->address()->text(), QStringLiteral("丰台路1号"));
        // Section 1 row 0 is the title row, and rows 1 to 3 are the three packages, so row 4 does
        // not exist and gives -1.
        QCOMPARE(page->rows()->index(page->rows()->tableRow(1, 0)).data().toString(), QStringLiteral("选择机油套餐"));
        QCOMPARE(page->rows()->tableRow(1, 4), -1);
        // ValueRole carries the package row's state; only the first row starts chosen and marked
        // as recommended.
        const JiYouRow first = page->rows()->index(page->rows()->tableRow(1, 1)).data(ShopDetailRows::ValueRole).value<JiYouRow>();
        const JiYouRow second = page->rows()->index(page->rows()->tableRow(1, 2)).data(ShopDetailRows::ValueRole).value<JiYouRow>();
        QVERIFY(first.chosen && first.recommended);
        QVERIFY(!second.chosen && !second.recommended);
        QCOMPARE(page->rows()->index(page->rows()->tableRow(2, 0)).data().toString(), QStringLiteral("详情"));
        QCOMPARE(page->rows()->index(page->rows()->tableRow(2, 1)).data().toString(), QStringLiteral("好店"));

        page->tableView()->scrollTo(page->rows()->index(page->rows()->tableRow(1, 1)));
        auto *packageCell = qobject_cast<JiYouCell *>(page->tableView()->cellForRow(page->rows()->tableRow(1, 1)));
        QVERIFY(packageCell);
        QCOMPARE(packageCell->infoLabel()->text(), QStringLiteral("套餐1"));
        // The reply's price "100.00" is shown with a "¥" in front.
        QCOMPARE(packageCell->price()->text(), QStringLiteral("¥100.00"));
        QVERIFY(packageCell->chooseButton()->isChecked());
        QVERIFY(!packageCell->tuijian()->pixmap().isNull());
        m_app->screenshot(QStringLiteral("shops_detail_care_fake"));
    }

    void chosenPackageAndCarGoToTheBooking()
    {
        launch();
        DetailCareViewController *page = openCare();
        QVERIFY(waitForShop());
        // The title row chooses nothing; the third package row chooses the third package.
        QVERIFY(tapSectionRow(page, 1, 0));
        QCOMPARE(page->whichJiYou(), 1);
        QVERIFY(tapSectionRow(page, 1, 3));
        QCOMPARE(page->whichJiYou(), 3);
        page->tableView()->scrollTo(page->rows()->index(page->rows()->tableRow(1, 3)));
        auto *third = qobject_cast<JiYouCell *>(page->tableView()->cellForRow(page->rows()->tableRow(1, 3)));
        QVERIFY(third && third->chooseButton()->isChecked());

        // The booking screen is pushed on top, carrying the shop, the car and the chosen package.
        m_app->click(page->yuYueButton());
        ViewController *booking = m_app->topScreen();
        QCOMPARE(booking->objectName(), QStringLiteral("YuYueViewController"));
        QCOMPARE(booking->property("shopName").toString(), QStringLiteral("一号店"));
        QCOMPARE(booking->property("shopID").toString(), QStringLiteral("1001"));
        QCOMPARE(booking->property("car_id").toString(), QStringLiteral("7"));
        QCOMPARE(booking->property("car_no").toString(), QStringLiteral("鲁A12345"));
        // The package exactly as the server sent it, keys it does not read included.
        const QJsonArray sentPackages = QJsonDocument::fromJson(packagesJson(3)).array();
        QCOMPARE(booking->property("jiYouDict").toJsonObject(), sentPackages.at(2).toObject());
        QVERIFY(m_app->tabBar()->isTabBarHidden());
    }

    // Assistive technology hears which package is chosen: the package rows are checked or not,
    // the first at first; pressing another row chooses it, and only that row is checked.
    void packageRowsTellWhichIsChosen()
    {
        launch();
        DetailCareViewController *page = openCare();
        QVERIFY(waitForShop());
        TableView *table = page->tableView();
        // Returns an empty list as soon as any package row is not checkable, so the comparison
        // fails instead of reading a meaningless checked flag. Each row is scrolled into view
        // before its accessible row is read.
        const auto chosen = [&] {
            QList<bool> checked;
            for (int package = 1; package <= 3; ++package) {
                table->scrollTo(page->rows()->index(page->rows()->tableRow(1, package)));
                const QAccessible::State state = table->accessibleRow(page->rows()->tableRow(1, package))->state();
                if (!state.checkable)
                    return QList<bool>{};
                checked << bool(state.checked);
            }
            return checked;
        };
        QCOMPARE(chosen(), (QList<bool>{true, false, false}));
        // The title row is not a choice, so it reports no check state at all.
        QVERIFY(!table->accessibleRow(page->rows()->tableRow(1, 0))->state().checkable);
        // The row is pressed through its accessible action, not with the mouse.
        QVERIFY(AppHarness::pressRow(table, page->rows()->tableRow(1, 3), QStringLiteral("accessible")));
        // Retried, because the check state can reach the accessibility tree a little after the
        // press.
        QTRY_COMPARE(chosen(), (QList<bool>{false, false, true}));
        QCOMPARE(page->whichJiYou(), 3);
    }

    void withoutPackagesTheBookingDoesNothing()
    {
        launch();
        DetailCareViewController *page = openCare(shopReply(3, 0));
        QVERIFY(waitForShop());
        // With an empty "jiyou_list", section 1 has no package rows, so the booking button stays
        // on the page and nothing is pushed.
        QCOMPARE(page->rows()->tableRow(1, 1), -1);
        m_app->click(page->yuYueButton());
        QCOMPARE(m_app->topScreen(), page);
    }

    void repliesWithoutAShopKeepThePage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // Covers a failed HTTP status, a non-JSON body, JSON null, no "data", a "data" that is not
        // an object, and an empty "shop_info".
        QTest::newRow("failed") << QByteArray("{}") << 500;
        QTest::newRow("not JSON") << QByteArray("<html>busy</html>") << 200;
        QTest::newRow("null") << QByteArray("null") << 200;
        QTest::newRow("no data") << QByteArray(R"({"code":0,"msg":""})") << 200;
        QTest::newRow("data not an object") << QByteArray(R"({"code":0,"data":[1,2]})") << 200;
        QTest::newRow("no shop") << QByteArray(R"({"code":0,"data":{"jiyou_list":[],"shop_info":{}}})") << 200;
    }
    void repliesWithoutAShopKeepThePage()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        launch();
        // The scripted status is sent along with the body, so the "failed" row answers 500.
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(body, status));
        auto *page = new DetailCareViewController;
        page->idStr = QStringLiteral("1001");
        push(page);
        QVERIFY(waitForShop());
        // One more event turn after the reply finishes, so that any handling queued behind it runs
        // before the checks.
        QCoreApplication::processEvents();
        // None of these replies may fill the model, add the shop row, set the star or raise an
        // alert.
        QVERIFY(!page->model().has_value());
        QCOMPARE(page->rows()->tableRow(0, 0), -1);
        QVERIFY(!page->isCollected());
        QVERIFY(!AlertController::top());
    }

    void aRefusedReplyWithAShopStillShowsIt()
    {
        launch();
        QByteArray reply = shopReply();
        // Only the top-level "code" changes to 1; the shop is still read and shown.
        reply.replace(R"("code":0)", R"("code":1)");
        DetailCareViewController *page = openCare(reply);
        QVERIFY(waitForShop());
        QVERIFY(AppHarness::waitFor([page] { return page->model().has_value(); }));
        QCOMPARE(page->model()->shop_name, QStringLiteral("一号店"));
    }

    void aReplyToAPageThatHasGoneDoesNothing()
    {
        launch();
        // The reply is held, so the page can be popped while its request is still open.
        m_app->server().hold(QStringLiteral("shop_index"));
        openCare();
        // The request must have been sent before the page is popped, or the test would not cover a
        // late reply.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("shop_index")));
        m_app->navigation()->popViewController(false);
        QCoreApplication::processEvents();
        // Released after the pop: the reply now arrives for a page that is gone, and the stack
        // must stay at its single root with no alert.
        m_app->server().release(QStringLiteral("shop_index"));
        QVERIFY(waitForShop());
        QCoreApplication::processEvents();
        QCOMPARE(m_app->navigation()->viewControllers().size(), 1);
        QVERIFY(!AlertController::top());
    }

    void favouriteStarFollowsTheServer_data()
    {
        // An empty isFav counts as not collected, because collected is true only for "1".
        QTest::addColumn<QByteArray>("isFav");      // the star at load
        QTest::addColumn<QByteArray>("reply");      // the favourite request's answer
        QTest::addColumn<bool>("collectedAfter");
        const QByteArray done = R"({"code":0,"msg":"ok","data":""})";
        const QByteArray refused = R"({"code":1,"msg":"no","data":""})";
        QTest::newRow("mark, done") << QByteArray("0") << done << true;
        // "mark, refused" starts from an empty isFav, so a blank "is_fav" also starts the star
        // off.
        QTest::newRow("mark, refused") << QByteArray("") << refused << false;
        QTest::newRow("mark, not JSON") << QByteArray("0") << QByteArray("oops") << false;
        QTest::newRow("mark, no code") << QByteArray("0") << QByteArray("{}") << false;
        QTest::newRow("unmark, done") << QByteArray("1") << done << false;
        QTest::newRow("unmark, refused") << QByteArray("1") << refused << true;
    }
    void favouriteStarFollowsTheServer()
    {
        QFETCH(QByteArray, isFav);
        QFETCH(QByteArray, reply);
        QFETCH(bool, collectedAfter);
        const bool collected = isFav == "1";
        // Which request the star sends depends on the state at load: "quxiao_shop_fav" to unmark,
        // "set_shop_fav" to mark.
        const QString action = collected ? QStringLiteral("quxiao_shop_fav") : QStringLiteral("set_shop_fav");
        launch();
        m_app->server().respond(action, ScriptedResponse::json(reply));
        DetailCareViewController *page = openCare(shopReply(3, 3, "010", isFav));
        QVERIFY(waitForShop());
        QCOMPARE(page->isCollected(), collected);

        QTest::mouseClick(page->collectButton(), Qt::LeftButton);
        // Waits for exactly one finished answer to the chosen action.
        QVERIFY(AppHarness::waitFor([&] { return m_replies->count(action) == 1; }));
        // The star turns over only for an answer with code 0. Refused, non-JSON and code-less
        // answers leave it as it was, and the button is enabled again either way.
        QCOMPARE(page->isCollected(), collectedAfter);
        QVERIFY(page->collectButton()->isEnabled());
        QVERIFY(!AlertController::top());
        // Marking names the page's type; unmarking names only the user and the shop.
        QList<QPair<QString, QString>> keys{{"shop_id", "1001"}, {"token", Token}};
        // Only marking adds the page's type "baoyang" after shop_id and token.
        if (!collected)
            keys.append(qMakePair(QStringLiteral("type"), QStringLiteral("baoyang")));
        QCOMPARE(sent(m_app->server().last(action)), keys);
    }

    // A double click on the star is one tap, also when the server answers the first click
    // before the second comes: one request, and the star ends turned over once.
    void aDoubleClickOnTheStarIsOneTap_data()
    {
        QTest::addColumn<QByteArray>("isFav");
        QTest::newRow("mark") << QByteArray("0");
        QTest::newRow("unmark") << QByteArray("1");
    }
    void aDoubleClickOnTheStarIsOneTap()
    {
        QFETCH(QByteArray, isFav);
        const bool collected = isFav == "1";
        launch();
        const QByteArray done = R"({"code":0,"msg":"ok","data":""})";
        // Both actions are scripted, so each data row gets a "done" answer for whichever one it
        // sends.
        m_app->server().respond(QStringLiteral("set_shop_fav"), ScriptedResponse::json(done));
        m_app->server().respond(QStringLiteral("quxiao_shop_fav"), ScriptedResponse::json(done));
        DetailCareViewController *page = openCare(shopReply(3, 3, "010", isFav));
        QVERIFY(waitForShop());
        QWidget *window = m_app->window();
        const QPoint star = page->collectButton()->mapTo(window, page->collectButton()->rect().center());
        // The harness timestamps the synthetic events 60 ms apart, so the second press, 120 ms
        // after the first, falls close enough to be taken as a double click.
        const quint64 start = AppHarness::nextEventTime();
        AppHarness::mouseAt(window, QEvent::MouseButtonPress, star, start);
        AppHarness::mouseAt(window, QEvent::MouseButtonRelease, star, start + 60);
        QVERIFY(AppHarness::waitFor([&] { return m_replies->count(QStringLiteral("shop_fav")) == 1; }));
        // The button is enabled again before the second click arrives, so only the page's
        // double-click handling can keep a second request from going out.
        QVERIFY(page->collectButton()->isEnabled());
        AppHarness::mouseAt(window, QEvent::MouseButtonPress, star, start + 120);
        AppHarness::mouseAt(window, QEvent::MouseButtonRelease, star, start + 180);
        // Three event turns give a second request, if one were started, time to go out before the
        // counts are checked.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(pendingRequests(QStringLiteral("shop_fav")), 0);
        QCOMPARE(m_app->server().count(QStringLiteral("shop_fav")), 1);
        // Exactly one turn-over: the star ends opposite to its state at load.
        QCOMPARE(page->isCollected(), !collected);
    }

    void theStarOfALoggedOutUserOpensTheLogin()
    {
        launch(false);
        DetailCareViewController *page = openCare();
        QVERIFY(waitForShop());
        // A logged-out tap goes to the login screen and sends no favourite request, neither
        // pending nor received.
        QTest::mouseClick(page->collectButton(), Qt::LeftButton);
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("LoginViewController"));
        QCOMPARE(pendingRequests(QStringLiteral("shop_fav")), 0);
        QCOMPARE(m_app->server().count(QStringLiteral("shop_fav")), 0);
    }

    void callOffersTheShopsNumber_data()
    {
        QTest::addColumn<QByteArray>("tel");
        // An empty url means the alert offers only "取消". Otherwise the separators are dropped:
        // "010-6123 4567" → "tel:01061234567", and a leading "+" is kept.
        QTest::addColumn<QString>("url");   // empty: no "呼叫"
        QTest::newRow("spaced") << QByteArray("010-6123 4567") << QStringLiteral("tel:01061234567");
        QTest::newRow("international") << QByteArray("+86 531 8888") << QStringLiteral("tel:+865318888");
        QTest::newRow("with a scheme's text") << QByteArray("110;javascript:x") << QStringLiteral("tel:110");
        QTest::newRow("no digit") << QByteArray("暂无") << QString();
        // A text with two numbers or an extension dials its first number, never both joined.
        QTest::newRow("two numbers, a slash") << QByteArray("0531-88886666/13912345678") << QStringLiteral("tel:053188886666");
        QTest::newRow("an extension") << QByteArray("0531-88886666转801") << QStringLiteral("tel:053188886666");
        QTest::newRow("two numbers, a semicolon") << QByteArray("13912345678;13812345678") << QStringLiteral("tel:13912345678");
        QTest::newRow("two numbers, a Chinese comma") << QByteArray("010-61234567，010-61234568") << QStringLiteral("tel:01061234567");
        QTest::newRow("two numbers, a space") << QByteArray("0531-88886666 13912345678") << QStringLiteral("tel:053188886666");
        QTest::newRow("after a label") << QByteArray("电话：400-800-1234") << QStringLiteral("tel:4008001234");
    }
    void callOffersTheShopsNumber()
    {
        QFETCH(QByteArray, tel);
        QFETCH(QString, url);
        launch();
        DetailCareViewController *page = openCare(shopReply(3, 3, tel));
        QVERIFY(waitForShop());
        ShopInfoCell *cell = shopCell(page);
        QVERIFY(cell);

        // "取消" closes the alert without a call.
        QTest::mouseClick(cell->button2(), Qt::LeftButton);
        QVERIFY(m_app->waitForAlert());
        // The alert has no title; its message is the number text exactly as the reply gave it.
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QString::fromUtf8(tel));
        const QStringList actions = url.isEmpty() ? QStringList{QStringLiteral("取消")}
                                                  : QStringList{QStringLiteral("取消"), QStringLiteral("呼叫")};
        QCOMPARE(m_app->alert()->actionTitles(), actions);
        m_app->tapAlert(QStringLiteral("取消"));
        // Cancelling opens no URL at all.
        QVERIFY(UrlOpener::shared().openedUrls().isEmpty());
        if (url.isEmpty())
            return;

        QTest::mouseClick(cell->button2(), Qt::LeftButton);
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("呼叫"));
        QCOMPARE(UrlOpener::shared().openedUrls(), QList<QUrl>{QUrl(url)});
        // UrlOpener::telephoneUrl on the raw text gives the same URL that was opened, so the
        // page's call and this helper agree.
        QCOMPARE(UrlOpener::shared().openedUrls().first(), UrlOpener::telephoneUrl(QString::fromUtf8(tel)));
    }

    // Without a dialler on the device the call is not lost: the number is shown to dial by hand.
    void aCallNothingTakesShowsTheNumber()
    {
        launch();
        DetailCareViewController *page = openCare(shopReply(3, 3, "0531-88886666转801"));
        QVERIFY(waitForShop());
        // The desktop is made to refuse links, so opening the tel URL fails after it has been
        // recorded, and a second alert shows the raw text to dial by hand.
        AppHarness::desktopTakesLinks(false);
        QTest::mouseClick(shopCell(page)->button2(), Qt::LeftButton);
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("呼叫"));
        QCOMPARE(UrlOpener::shared().openedUrls(), QList<QUrl>{QUrl(QStringLiteral("tel:053188886666"))});
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("本机无法拨打电话，请手动拨打：\n0531-88886666转801"));
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        m_app->screenshot(QStringLiteral("shop_call_no_dialler"));
    }

    void locateOpensTheShopOnTheMap()
    {
        launch();
        DetailCareViewController *page = openCare();
        QVERIFY(waitForShop());
        ShopInfoCell *cell = shopCell(page);
        QVERIFY(cell);
        QTest::mouseClick(cell->button1(), Qt::LeftButton);
        ViewController *map = m_app->topScreen();
        QCOMPARE(map->objectName(), QStringLiteral("FindLocationViewController"));
        // baidux carries the reply's longitude 116.2 and baiduy its latitude 39.8.
        QCOMPARE(map->property("baidux").toString(), QStringLiteral("116.2"));
        QCOMPARE(map->property("baiduy").toString(), QStringLiteral("39.8"));
        QCOMPARE(map->property("shopName").toString(), QStringLiteral("一号店"));
        QCOMPARE(map->property("shopAddr").toString(), QStringLiteral("丰台路1号"));
    }

    void aTapOnThePicturesOpensTheViewer()
    {
        launch();
        DetailCareViewController *page = openCare();
        QVERIFY(waitForShop());
        // A tap inside the picture scroll view opens the viewer with the model's picture list.
        QTest::mouseClick(page->scrollView(), Qt::LeftButton, {}, QPoint(40, 40));
        auto *viewer = m_app->top<ShowImageView>();
        QVERIFY(viewer);
        QCOMPARE(viewer->imageArray, page->model()->shop_img_list);
        QCOMPARE(viewer->imageArray.size(), 3);
        QVERIFY(m_app->tabBar()->isTabBarHidden());
        // One picture per page; the keys page through them as a swipe does.
        ScrollView *pager = viewer->scrollView();
        QCOMPARE(pager->contentSize().width(), 3 * viewer->width());
        QCOMPARE(pager->geometry(), viewer->rect());
        // When the viewer opens, it has placed pictures 0 and 1 but not 2; moving to page 1 places
        // picture 2.
        QVERIFY(viewer->pictures().contains(0) && viewer->pictures().contains(1));
        QVERIFY(!viewer->pictures().contains(2));
        QTest::keyClick(viewer, Qt::Key_Right);
        // The key press animates the page change; it is finished here so currentPage can be read
        // at once.
        pager->finishAnimation();
        QCOMPARE(pager->currentPage(), 1);
        QVERIFY(viewer->pictures().contains(2));
        // A drag of half a width to the left moves on one page; on the last page, a further drag
        // keeps it at 2.
        pager->dragBy(-viewer->width() / 2);
        QCOMPARE(pager->currentPage(), 2);
        pager->dragBy(-viewer->width() / 2);
        QCOMPARE(pager->currentPage(), 2);
        // Each placed picture records the URL it was made from in its "url" property.
        QCOMPARE(viewer->pictures().value(2)->property("url").toString(), viewer->imageArray.at(2));
    }

    void aViewerWithoutPicturesIsEmpty()
    {
        launch();
        auto *viewer = new ShowImageView;
        push(viewer);
        // With an empty picture list, the content is 0 wide and a right key leaves the offset at
        // the origin.
        QCOMPARE(viewer->scrollView()->contentSize().width(), 0);
        QVERIFY(viewer->pictures().isEmpty());
        QTest::keyClick(viewer, Qt::Key_Right);
        QCOMPARE(viewer->scrollView()->contentOffset(), QPoint(0, 0));
    }

    // Every control of the pages has a name and a press action: the star, locate, call, a
    // package's tick, the service buttons and the booking button.
    void reachableByAssistiveTechnology()
    {
        launch();
        DetailCareViewController *care = openCare();
        QVERIFY(waitForShop());
        QVERIFY(shopCell(care));
        const AccessibilityTree tree(m_app->window());
        // faults lists the controls that fail the tree's checks; on failure they are joined into
        // the message.
        QVERIFY2(tree.faults().isEmpty(), qPrintable(tree.faults().join(QStringLiteral("; "))));
        QVERIFY(tree.find(QStringLiteral("收藏")) && tree.find(QStringLiteral("电话")) && tree.find(QStringLiteral("定位")));
        // The booking button is pressed through its accessible action, and the booking screen must
        // come on top.
        QVERIFY(tree.press(QStringLiteral("立即预约")));
        QTRY_COMPARE(m_app->topScreen()->objectName(), QStringLiteral("YuYueViewController"));

        m_app->navigation()->popToRootViewController(false);
        RecommendShopDetailViewController *page = openRecommended();
        QVERIFY(AppHarness::waitFor([page] { return page->model().has_value(); }));
        // The service cell (section 1, row 1) is scrolled into view, so its buttons are in the
        // tree when it is built.
        page->tableView()->scrollTo(page->rows()->index(page->rows()->tableRow(1, 1)));
        QCoreApplication::processEvents();
        const AccessibilityTree recommended(m_app->window());
        QVERIFY2(recommended.faults().isEmpty(), qPrintable(recommended.faults().join(QStringLiteral("; "))));
        QVERIFY(recommended.press(QStringLiteral("维修")));
        QTRY_COMPARE(m_app->topScreen()->objectName(), QStringLiteral("PostImageViewController"));
    }

    void theBarFadesInAsThePageScrolls_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<qreal>("alpha");
        // At or above the top the overlay is clear, at offset 50 it is 0.5, and from 150 it is
        // fully opaque.
        QTest::newRow("pulled down") << -20 << 0.0;
        QTest::newRow("top") << 0 << 0.0;
        QTest::newRow("half way") << 50 << 0.5;
        QTest::newRow("beyond") << 150 << 1.0;
    }
    void theBarFadesInAsThePageScrolls()
    {
        QFETCH(int, offset);
        QFETCH(qreal, alpha);
        QCOMPARE(ShopDetailPage::overlayAlphaForOffset(offset), alpha);
    }

    void theBarIsClearOverThePageAndComesBackBehindIt()
    {
        launch();
        // Packages enough to scroll the page beyond the fade.
        DetailCareViewController *page = openCare(shopReply(3, 6));
        QVERIFY(waitForShop());
        NavigationBar *bar = m_app->navigation()->navigationBar();
        // While the page shows, the bar uses "naviTOU" and the page's own bar picture is visible,
        // at alpha 0.
        QCOMPARE(bar->backgroundImageName(), QStringLiteral("naviTOU"));
        QVERIFY(page->naviImage()->isVisible());
        QCOMPARE(page->overlayAlpha(), 0.0);
        // Waits until the table can scroll past the fade distance, so scrolling to the maximum
        // reaches alpha 1.
        QTRY_VERIFY(page->tableView()->verticalScrollBar()->maximum() > ShopDetailPage::OverlayFadeDistance);
        page->tableView()->verticalScrollBar()->setValue(50);
        QCOMPARE(page->overlayAlpha(), 0.5);
        page->tableView()->verticalScrollBar()->setValue(page->tableView()->verticalScrollBar()->maximum());
        QCOMPARE(page->overlayAlpha(), 1.0);
        page->tableView()->verticalScrollBar()->setValue(0);
        QCOMPARE(page->overlayAlpha(), 0.0);
        // Covered by the viewer, the bar shows its green picture again.
        QTest::mouseClick(page->scrollView(), Qt::LeftButton, {}, QPoint(40, 10));
        QVERIFY(m_app->top<ShowImageView>());
        QCOMPARE(bar->backgroundImageName(), QStringLiteral("navibarback"));
        QVERIFY(!page->naviImage()->isVisible());
    }

    void theDescriptionRowGrowsWithItsText()
    {
        const QString shortText = QStringLiteral("好店");
        const QString longText = QString(QStringLiteral("本店提供保养洗车维修服务，技师持证上岗。")).repeated(12);
        // An empty text gives the bare 40. One line of text stays under 80, and the long text is
        // taller than four of those lines plus 40.
        QCOMPARE(ShopDetailPage::descriptionRowHeight(QString(), 375), 40);
        const int oneLine = ShopDetailPage::descriptionRowHeight(shortText, 375);
        const int many = ShopDetailPage::descriptionRowHeight(longText, 375);
        QVERIFY(oneLine > 40 && oneLine < 80);
        // oneLine − 40 is the height of one line of text, so many must hold more than four lines.
        QVERIFY(many > 4 * (oneLine - 40) + 40);
        // Narrower rows wrap into more lines; the height stops at 1000 + 40.
        QVERIFY(ShopDetailPage::descriptionRowHeight(longText, 200) > many);
        // Twenty times the long text stops at the cap of 1040.
        QCOMPARE(ShopDetailPage::descriptionRowHeight(longText.repeated(20), 375), 1040);

        launch();
        QByteArray reply = shopReply();
        // The long text replaces only the "shop_desc" value of the reply.
        reply.replace(R"("shop_desc":"好店")", "\"shop_desc\":\"" + longText.toUtf8() + "\"");
        DetailCareViewController *page = openCare(reply);
        QVERIFY(waitForShop());
        const QModelIndex description = page->rows()->index(page->rows()->tableRow(2, 1));
        // Measured for the width the text is drawn in.
        QVERIFY(description.data(Qt::SizeHintRole).toSize().height()
                >= ShopDetailPage::descriptionRowHeight(longText, page->tableView()->viewport()->width()));
    }

    void aLaterReplyReplacesTheShopAndItsPictures()
    {
        launch();
        // The queued answers come in order: three pictures; then one picture, one package, tel
        // "020" and not collected; and from then on a body that is not a shop.
        m_app->server().respondOnce(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply(3)));
        m_app->server().respondOnce(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply(1, 1, "020", "0")));
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json("not a shop"));
        auto *page = new ReloadingPage;
        page->idStr = QStringLiteral("1001");
        push(page);
        QVERIFY(waitForShop());
        QCOMPARE(page->model()->shop_img_list.size(), 3);

        // ReloadingPage makes loadData callable, so the same page asks for "shop_index" a second
        // time.
        page->loadData();
        QVERIFY(waitForShop(2));
        QCOMPARE(page->model()->shop_img_list.size(), 1);
        // The old pictures are removed: the content is one width wide and holds a single label.
        QCOMPARE(page->scrollView()->contentSize().width(), page->scrollView()->width());
        QCOMPARE(page->pictures().size(), 1);
        QCOMPARE(page->scrollView()->contentView()->findChildren<QLabel *>().size(), 1);
        QVERIFY(!page->isCollected());
        // Only one package is left, so section 1 has no row 2.
        QCOMPARE(page->rows()->tableRow(1, 2), -1);

        // A reply without a shop leaves the last one.
        page->loadData();
        QVERIFY(waitForShop(3));
        // A reply without a shop changes nothing: the tel and the single picture of the second
        // reply stay.
        QCOMPARE(page->model()->shop_tel, QStringLiteral("020"));
        QCOMPARE(page->pictures().size(), 1);
    }

    // ---- the recommended shop page

    void recommendedPageGate_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("hasCar");
        QTest::newRow("logged out") << false << false;
        QTest::newRow("no car") << true << false;
        QTest::newRow("with a car") << true << true;
    }
    void recommendedPageGate()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, hasCar);
        launch(loggedIn, hasCar);
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply()));
        RecommendShopDetailViewController *page = openRecommended();
        // A logged-out user is sent to the login screen, and no shop request is made or queued.
        if (!loggedIn) {
            QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("LoginViewController"));
            QCOMPARE(pendingRequests(QStringLiteral("shop_index")), 0);
        } else if (!hasCar) {
            // A logged-in user without a car gets an alert instead, and again no shop request.
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), QStringLiteral("请先添加车辆"));
            QCOMPARE(pendingRequests(QStringLiteral("shop_index")), 0);
        } else {
            QVERIFY(waitForShop());
            // The recommended page adds the session's lat and lon ahead of shop_id, token and
            // type.
            const QList<QPair<QString, QString>> keys{{"lat", "39.827002"},
                                                      {"lon", "116.289711"},
                                                      {"shop_id", "1001"},
                                                      {"token", Token},
                                                      {"type", "baoyang"}};
            QCOMPARE(sent(m_app->server().last(QStringLiteral("shop_index"))), keys);
            QVERIFY(AppHarness::waitFor([page] { return page->model().has_value(); }));
            // Section 1 of this page starts with its service heading instead of the packages.
            QCOMPARE(page->rows()->index(page->rows()->tableRow(1, 0)).data().toString(), QStringLiteral("服务项目"));
            m_app->screenshot(QStringLiteral("shops_detail_recommended_fake"));
        }
        // Over the whole test, one request when the gate is passed and none otherwise.
        QCOMPARE(m_app->server().count(QStringLiteral("shop_index")), loggedIn && hasCar ? 1 : 0);
    }

    void recommendedPageLoadsAfterTheLogin()
    {
        launch(false, true);
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply()));
        RecommendShopDetailViewController *page = openRecommended();
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("LoginViewController"));
        // Back without logging in: the page stays empty.
        QVERIFY(m_app->navigation()->goBack());
        QTRY_COMPARE(m_app->topScreen(), page);
        QCOMPARE(pendingRequests(QStringLiteral("shop_index")), 0);
        QVERIFY(!page->model().has_value());

        // Back with a user: the page goes on and loads the shop.
        QTest::mouseClick(page->collectButton(), Qt::LeftButton);
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("LoginViewController"));
        IsLogin::sharedManager()->isLog = true;
        IsLogin::sharedManager()->username = Token;
        QVERIFY(m_app->navigation()->goBack());
        QVERIFY(waitForShop());
        QVERIFY(AppHarness::waitFor([page] { return page->model().has_value(); }));
        // Only one request over the whole test: the first return from the login sent none.
        QCOMPARE(m_app->server().count(QStringLiteral("shop_index")), 1);
    }

    // Back from a login whose car the home data have not named yet: the page asks for them
    // and loads the shop of a user with a car on record, instead of asking for a car.
    void recommendedPageAsksForTheCarAfterTheLogin()
    {
        launch(false, false);
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply()));
        // The home data answer names a car, and launch has it held until it is released below.
        m_app->server().respond(QStringLiteral("index_data"),
                                ScriptedResponse::json(R"({"code":0,"data":{"car_info":{"car_no":"鲁A12345"}}})"));
        RecommendShopDetailViewController *page = openRecommended();
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("LoginViewController"));
        // The session opens before "index_data" is released, so the home data request carries the
        // token, as checked at the end.
        Session::open(Session::current(), Token);
        m_app->server().release(QStringLiteral("index_data"));
        QVERIFY(m_app->navigation()->goBack());
        QTRY_COMPARE(m_app->topScreen(), page);
        QVERIFY(waitForShop());
        QVERIFY(!m_app->alert());
        // The car in the home data reply sets isCar, so the page loads the shop instead of asking
        // for a car.
        QVERIFY(IsLogin::sharedManager()->isCar);
        QCOMPARE(m_app->server().last(QStringLiteral("index_data")).formValue(QStringLiteral("token")), Token);
    }

    void addingACarLoadsTheRecommendedPage()
    {
        launch(true, false);
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply(3)));
        RecommendShopDetailViewController *page = openRecommended();
        QVERIFY(m_app->waitForAlert());
        // Confirming the no-car alert opens the add-car form with the tab bar hidden.
        m_app->tapAlert(QStringLiteral("确定"));
        auto *addCar = m_app->top<AddCarViewController>();
        QVERIFY(addCar);
        QVERIFY(m_app->tabBar()->isTabBarHidden());
        // Back without a car: the page stays empty.
        m_app->navigation()->goBack();
        QTRY_COMPARE(m_app->topScreen(), page);
        QCOMPARE(m_app->server().count(QStringLiteral("shop_index")), 0);
        QVERIFY(!page->model().has_value());
    }

    void aCarAddedThroughTheGateLoadsThePage()
    {
        launch(true, false);
        // The catalogue answers let CarModelSteps walk the model choice; the picker rows and typed
        // parts fill in the rest of the form.
        CarModelSteps::serveCatalogue(m_app->server());
        m_app->server().respond(QStringLiteral("add_user_car"), ScriptedResponse::json(R"({"code":0,"msg":"添加成功","data":""})"));
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply()));
        RecommendShopDetailViewController *page = openRecommended();
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("确定"));
        auto *form = m_app->top<AddCarViewController>();
        QVERIFY(form);
        QVERIFY(CarModelSteps::chooseModel(*m_app, form, 1, 1, 1));
        form->carPicker()->selectRow(12, 0);
        form->carPicker()->selectRow(2, 1);
        m_app->type(form->carCardNumber(), QStringLiteral("12345"));
        m_app->type(form->carNumber(), QStringLiteral("A1B2C3"));
        // refresh is cleared first, so the check below shows that adding the car set it.
        IsLogin::sharedManager()->refresh = false;
        m_app->click(form->addCarButton());
        QVERIFY(m_app->waitForAlert());
        // Confirming the success alert brings the user back to the page, which then loads the shop
        // once.
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(waitForShop());
        QVERIFY(AppHarness::waitFor([page] { return page->model().has_value(); }));
        QTRY_COMPARE(m_app->topScreen(), page);
        QVERIFY(IsLogin::sharedManager()->refresh);
        QCOMPARE(m_app->server().count(QStringLiteral("shop_index")), 1);
    }

    void recommendedServiceButtons_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("button");
        // Button indices 0, 1, 2 are the cell's service buttons; an alert row and a target row
        // each leave the other column empty.
        QTest::addColumn<QString>("alert");     // the alert shown, if any
        QTest::addColumn<QString>("target");    // else the screen opened
        QTest::newRow("保养") << true << 0 << QString() << QStringLiteral("DetailCareViewController");
        QTest::newRow("洗车 not offered") << true << 1 << QStringLiteral("店家暂无此项服务！") << QString();
        QTest::newRow("维修") << true << 2 << QString() << QStringLiteral("PostImageViewController");
        // The logged-out row presses the "维修" button; after "确定" the user lands on the login
        // screen.
        QTest::newRow("logged out") << false << 2 << QStringLiteral("请登录") << QString();
    }
    void recommendedServiceButtons()
    {
        QFETCH(bool, loggedIn);
        QFETCH(int, button);
        QFETCH(QString, alert);
        QFETCH(QString, target);
        launch(true, true);
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply()));
        RecommendShopDetailViewController *page = openRecommended();
        QVERIFY(AppHarness::waitFor([page] { return page->model().has_value(); }));
        // Logged in for the load and only then set from the row, so the logged-out row still
        // reaches the service cell.
        IsLogin::sharedManager()->isLog = loggedIn;
        const int row = page->rows()->tableRow(1, 1);
        page->tableView()->scrollTo(page->rows()->index(row));
        auto *cell = qobject_cast<ShopServiceCell *>(page->tableView()->cellForRow(row));
        QVERIFY(cell);
        QTest::mouseClick(cell->buttons().at(button), Qt::LeftButton);
        if (!alert.isEmpty()) {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), alert);
            m_app->tapAlert(QStringLiteral("确定"));
            // After "确定", a logged-in user stays on the page and a logged-out one is on the login
            // screen.
            QCOMPARE(m_app->topScreen()->objectName(),
                     loggedIn ? page->objectName() : QStringLiteral("LoginViewController"));
            return;
        }
        ViewController *opened = m_app->topScreen();
        QCOMPARE(opened->objectName(), target);
        // The repair screen takes the id as "shopid", the maintenance page as "idStr".
        QCOMPARE(opened->property(button == 2 ? "shopid" : "idStr").toString(), QStringLiteral("1001"));
        if (button == 0) {
            // The maintenance page gets the shop model's server_time "88" and distance_str "1.2km"
            // as count and distance.
            QCOMPARE(opened->property("count").toString(), QStringLiteral("88"));
            QCOMPARE(opened->property("distance").toString(), QStringLiteral("1.2km"));
        } else {
            QCOMPARE(opened->property("shopName").toString(), QStringLiteral("一号店"));
        }
    }
};

// Creates the application and runs every private slot, each data row in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestShopPages)
#include "tst_shoppages.moc"
