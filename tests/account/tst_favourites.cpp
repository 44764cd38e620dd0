/*
 * Drives the favourites list through a harness that starts logged in, with a stored token and home
 * data saying whether there is a car. The helpers open the list through the login gate, pull it up
 * by clicking its footer, and read the page numbers the server was asked for. Scripted answers,
 * some served only once and some held and released, show how each reply moves the paging. The
 * add-car form is filled with the shared car-model steps.
 */
#include "../garage/CarModelSteps.h"

#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "account/MyFavCell.h"
#include "account/MyFavouriteViewController.h"
#include "garage/AddCarViewController.h"
#include "garage/PickerView.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

// The favourites: pages asked one after another (a failed page is asked again, a stale one
// dropped), the shop page each kind of favourite opens, and the login-and-car gate whose
// only way on is the add-car form.
class TestFavourites : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Stored as the username default and expected back as the token value in every favourites
    // request.
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");

    // One favourite row as JSON text. Id 1, for example, gives the name 店铺1 and the address 地址1,
    // which the cell checks expect.
    static QByteArray favourite(const QString &id, const QString &type)
    {
        return QStringLiteral(R"({"shop_id":"%1","shop_name":"店铺%1","shop_addr":"地址%1","shop_logo":"","type":"%2",
                                  "shop_tel":"010-1","gps_lat":"39.8","gps_lon":"116.2"})")
            .arg(id, type)
            .toUtf8();
    }

    // Joins the rows with commas inside brackets; an empty list gives [].
    static QByteArray page(const QList<QByteArray> &favourites)
    {
        QByteArray rows;
        for (const QByteArray &row : favourites)
            rows += (rows.isEmpty() ? "" : ",") + row;
        return "[" + rows + "]";
    }

    // Starts the app logged in; the home data say whether the user has a car.
    void start(bool withCar = true)
    {
        // A car_info object marks the user as having a car, while {} leaves that flag alone.
        m_app->server().respond(QStringLiteral("index_data"),
                                ScriptedResponse::ok(withCar ? R"({"car_info":{"car_no":"鲁A12345"}})" : "{}"));
        m_app->launch();
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("index_data")));
        // Only with a car is there a flag to wait for before the list is opened.
        if (withCar)
            QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->isCar; }));
    }

    MyFavouriteViewController *open()
    {
        m_app->tabBar()->setSelectedIndex(2);
        // The list is made by its registered name and handed to the login gate, which puts it on
        // the top screen of tab 2.
        auto *list = qobject_cast<MyFavouriteViewController *>(Screens::create(QStringLiteral("MyFavouriteViewController")));
        LoginGate::loginOrNO(m_app->topScreen(), list);
        return list;
    }

    // Scrolls to the end and clicks the footer's button. It returns false when there is no footer,
    // so callers can fail the test.
    bool pullUp(MyFavouriteViewController *list)
    {
        list->tableView()->scrollToBottom();
        auto *footer = qobject_cast<RefreshFooter *>(list->tableView()->tableFooterView());
        if (!footer)
            return false;
        QTest::mouseClick(footer->findChild<QPushButton *>(), Qt::LeftButton);
        return true;
    }

    QStringList pagesAsked() const
    {
        QStringList pages;
        // One entry per request in arrival order, so a page asked again shows up as a repeat.
        for (const RecordedRequest &request : m_app->server().requestsTo(QStringLiteral("get_shop_fav")))
            pages << request.formValue(QStringLiteral("p"));
        return pages;
    }

    // Uses the object name when one is set and the class name otherwise, so expected page names
    // match either one.
    static QString nameOf(const ViewController *screen)
    {
        return screen->objectName().isEmpty() ? QString::fromLatin1(screen->metaObject()->className())
                                              : screen->objectName();
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        // Written before launch, which start() does later, so the app comes up with this token.
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
    }

    void cleanup() { m_app.reset(); }

    // Each pull asks the page after the last one that arrived. The "code" is not read: a
    // refused page adds what its list holds. A failed page, or a reply without a list, is
    // asked again and adds nothing; an empty page adds nothing.
    void pagesFollowOneAnother()
    {
        FakeHttpServer &server = m_app->server();
        // Only the first request gets this two-row page; each later pull gets its own scripted
        // answer.
        server.respondOnce(QStringLiteral("get_shop_fav"),
                           ScriptedResponse::ok(page({favourite("1", "baoyang"), favourite("2", "xiche")})));
        start();
        MyFavouriteViewController *list = open();
        QCOMPARE(list->title(), QStringLiteral("我的收藏"));
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray().size() == 2 && list->tableView()->cellForRow(0); }));
        QCOMPARE(server.last(QStringLiteral("get_shop_fav")).rawPairs(),
                 (QList<QByteArray>{"p=1", "token=" + m_token.toLatin1()}));

        auto *first = qobject_cast<MyFavCell *>(list->tableView()->cellForRow(0));
        QVERIFY(first);
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("shopName"))->text(), QStringLiteral("店铺1"));
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("shopAddress"))->text(), QStringLiteral("地址1"));
        // Shop names show as plain text, so markup in a name appears as typed.
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("shopName"))->textFormat(), Qt::PlainText);

        FinishedReplies finished;
        // Traced: the 500 asks page 2 again, code 1 with no list asks page 2 again, code 1 with a
        // list adds shop 3 and moves on, and the empty page asks 3. That gives pages 1, 2, 2, 2,
        // 3, three rows, and a page count that ends at 3.
        const QList<ScriptedResponse> answers{
            ScriptedResponse::json("{}", 500),
            ScriptedResponse::json(R"({"code":1,"msg":"忙","data":""})"),
            ScriptedResponse::json(R"({"code":1,"msg":"忙","data":[)" + favourite("3", "weiqi") + "]}"),
            ScriptedResponse::ok("[]")};
        for (int i = 0; i < answers.size(); ++i) {
            server.respondOnce(QStringLiteral("get_shop_fav"), answers.at(i));
            QVERIFY(pullUp(list));
            // Each pull waits for its reply, so every pull maps to exactly one request.
            QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_shop_fav")) == i + 1; }));
        }
        QCOMPARE(pagesAsked(), (QStringList{"1", "2", "2", "2", "3"}));
        QCOMPARE(list->paging().page(), 3);
        QCOMPARE(list->dataArray().size(), 3);
        QCOMPARE(list->dataArray().at(2).shop_id, QStringLiteral("3"));
    }

    // Turning the wheel on at the end of the list asks the next page once per run of turns,
    // not once per notch.
    void oneRunOfTheWheelAsksOnePage()
    {
        FakeHttpServer &server = m_app->server();
        server.respondOnce(QStringLiteral("get_shop_fav"), ScriptedResponse::ok(page({favourite("1", "baoyang")})));
        // After the first page every answer is empty, so the list stays at its end and every run
        // of the wheel can ask again.
        server.respond(QStringLiteral("get_shop_fav"), ScriptedResponse::ok("[]"));
        start();
        MyFavouriteViewController *list = open();
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray().size() == 1 && !list->paging().isLoading(); }));
        const QPoint middle = list->tableView()->mapTo(m_app->window(), list->tableView()->rect().center());
        // Event times are made up: notches 50 ms apart, with an extra 1500 ms gap between runs.
        // Three runs of 15 notches each should give pages 2, 3 and 4.
        quint64 time = 80000;
        for (int run = 0; run < 3; ++run) {
            for (int notch = 0; notch < 15; ++notch) {
                AppHarness::wheelAt(m_app->window(), middle, QPoint(0, -120), time += 50);
                // Waiting after each notch means a second request within the same run could not
                // hide behind a load that is still running.
                QVERIFY(AppHarness::waitFor([list] { return !list->paging().isLoading(); }));
            }
            time += 1500;
        }
        QCOMPARE(pagesAsked(), (QStringList{"1", "2", "3", "4"}));
    }

    void rowsOpenTheShopPageOfTheirKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("page");
        QTest::newRow("maintenance") << "baoyang" << "DetailCareViewController";
        QTest::newRow("washing") << "xiche" << "DetailWashController";
        QTest::newRow("inspection") << "nianshen" << "DetailAnnually";
        QTest::newRow("emissions") << "weiqi" << "DetailWeiqiVC";
        QTest::newRow("repair opens nothing") << "weixiu" << "";
        // Types are matched case by case, so Baoyang opens nothing.
        QTest::newRow("other case opens nothing") << "Baoyang" << "";
        QTest::newRow("no type opens nothing") << "" << "";
    }

    void rowsOpenTheShopPageOfTheirKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, page);
        // The first row is always a maintenance shop; the second row carries the type under test
        // and id 42.
        m_app->server().respond(QStringLiteral("get_shop_fav"),
                                ScriptedResponse::ok(TestFavourites::page({favourite("1", "baoyang"), favourite("42", type)})));
        start();
        MyFavouriteViewController *list = open();
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray().size() == 2 && list->tableView()->cellForRow(1); }));
        QVERIFY(AppHarness::tapRow(list->tableView(), 1));
        if (page.isEmpty()) {
            QCOMPARE(m_app->topScreen(), list);
            return;
        }
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != list; }));
        QCOMPARE(nameOf(m_app->topScreen()), page);
        // The opened page receives the tapped row's shop id, 42, as idStr.
        QCOMPARE(m_app->topScreen()->property("idStr").toString(), QStringLiteral("42"));
        QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
    }

    void loggedOutOpensTheLogin()
    {
        m_app->server().respond(QStringLiteral("get_shop_fav"), ScriptedResponse::ok(page({favourite("1", "baoyang")})));
        start();
        MyFavouriteViewController *list = open();
        QVERIFY(AppHarness::waitFor([list] { return list->tableView()->cellForRow(0); }));
        // The flag is cleared after the list has loaded, which shows that the login check happens
        // at tap time.
        IsLogin::sharedManager()->isLog = false;
        QVERIFY(AppHarness::tapRow(list->tableView(), 0));
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != list; }));
        QCOMPARE(nameOf(m_app->topScreen()), QStringLiteral("LoginViewController"));
    }

    // Without a car the only way on is the add-car form; once a car is added the list starts
    // afresh (each favourite once) and the next tap goes through.
    void noCarLeadsToTheAddCarForm()
    {
        CarModelSteps::serveCatalogue(m_app->server());
        m_app->server().respond(QStringLiteral("add_user_car"), ScriptedResponse::json(R"({"code":0,"msg":"添加成功","data":""})"));
        m_app->server().respond(QStringLiteral("get_shop_fav"),
                                ScriptedResponse::ok(page({favourite("1", "baoyang"), favourite("2", "xiche")})));
        start(false);
        // Cleared here so that seeing it true later proves that adding the car set it.
        IsLogin::sharedManager()->refresh = false;
        MyFavouriteViewController *list = open();
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray().size() == 2 && list->tableView()->cellForRow(0); }));

        QVERIFY(AppHarness::tapRow(list->tableView(), 0));
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("请先添加车辆"));
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        // Esc is no way out: it confirms the one action too.
        m_app->pressKey(Qt::Key_Escape);
        auto *form = m_app->top<AddCarViewController>();
        QVERIFY(form);
        QVERIFY(form->hidesBottomBarWhenPushed());

        // The user adds a car on the form.
        QVERIFY(CarModelSteps::chooseModel(*m_app, form, 1, 1, 1));
        form->carPicker()->selectRow(12, 0);
        form->carPicker()->selectRow(2, 1);
        m_app->type(form->carCardNumber(), QStringLiteral("12345"));
        m_app->type(form->carNumber(), QStringLiteral("A1B2C3"));
        // Recorded so that the restart after adding the car can be shown to ask exactly one more
        // page.
        const int asked = m_app->server().count(QStringLiteral("get_shop_fav"));
        m_app->click(form->addCarButton());
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == list; }));
        QVERIFY(IsLogin::sharedManager()->refresh);
        QVERIFY(IsLogin::sharedManager()->isCar);
        QVERIFY(AppHarness::waitFor([&] { return m_app->server().count(QStringLiteral("get_shop_fav")) == asked + 1; }));
        // The fresh list starts again from page 1.
        QCOMPARE(m_app->server().last(QStringLiteral("get_shop_fav")).formValue(QStringLiteral("p")), QStringLiteral("1"));
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray().size() == 2 && list->tableView()->cellForRow(0); }));
        // A short wait, then a recount: a second load adding the same rows again would show up
        // here as more than two.
        QTest::qWait(50);
        QCOMPARE(list->dataArray().size(), 2);

        QVERIFY(AppHarness::tapRow(list->tableView(), 0));
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != list; }));
        // With a car now known, the maintenance row goes through to its shop page.
        QCOMPARE(nameOf(m_app->topScreen()), QStringLiteral("DetailCareViewController"));
    }

    // A reply to a load made before the list started afresh is dropped, never appended.
    void staleRepliesAreDropped()
    {
        CarModelSteps::serveCatalogue(m_app->server());
        m_app->server().respond(QStringLiteral("add_user_car"), ScriptedResponse::json(R"({"code":0,"msg":"添加成功","data":""})"));
        m_app->server().respondOnce(QStringLiteral("get_shop_fav"), ScriptedResponse::ok(page({favourite("1", "baoyang")})));
        start(false);
        MyFavouriteViewController *list = open();
        QVERIFY(AppHarness::waitFor([list] { return list->tableView()->cellForRow(0); }));

        // Page 2 is on its way when a car is added and the list starts again.
        m_app->server().respond(QStringLiteral("get_shop_fav"), ScriptedResponse::ok(page({favourite("9", "xiche")})));
        // Holds every favourites reply from here on, so the page-2 request stays unanswered.
        m_app->server().hold(QStringLiteral("get_shop_fav"));
        QVERIFY(pullUp(list));
        // Two requests so far: page 1 and the held page 2.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_shop_fav"), 2));

        QVERIFY(AppHarness::tapRow(list->tableView(), 0));
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("确定"));
        auto *form = m_app->top<AddCarViewController>();
        QVERIFY(form && CarModelSteps::chooseModel(*m_app, form, 1, 1, 1));
        form->carPicker()->selectRow(12, 0);
        form->carPicker()->selectRow(2, 1);
        m_app->type(form->carCardNumber(), QStringLiteral("12345"));
        m_app->type(form->carNumber(), QStringLiteral("A1B2C3"));
        m_app->click(form->addCarButton());
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("确定"));
        // Adding the car starts the list afresh, which sends a third request that is also held.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_shop_fav"), 3));

        m_app->server().respond(QStringLiteral("get_shop_fav"), ScriptedResponse::ok(page({favourite("5", "weiqi")})));
        FinishedReplies finished;
        m_app->server().release(QStringLiteral("get_shop_fav"));
        // Both held replies must finish before the rows are counted.
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_shop_fav")) == 2; }));
        // Lets any queued handling of those replies run before the check.
        QCoreApplication::processEvents();
        QStringList ids;
        for (const MyFavModel &shop : list->dataArray())
            ids << shop.shop_id;
        // A single row and the paging back at page 1 show that the stale page-2 reply added
        // nothing.
        QCOMPARE(ids.size(), 1);
        QCOMPARE(list->paging().page(), 1);
    }
};

QTEST_MAIN(TestFavourites)
#include "tst_favourites.moc"
