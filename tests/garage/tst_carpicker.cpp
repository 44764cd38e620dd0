/*
 * Walks the brand, series and displacement lists opened from the add-car form, with the catalogue
 * from CarModelSteps on the fake server, and checks what each list requests and what reaches the
 * form. Every test starts from a new harness launched to the tab bar. Rows are chosen by taps
 * through CarModelSteps or by keys. Tests then read the navigation stack, the lists' models and
 * arrays, the server's request counts and the form's labels and carID. Some tests replace a reply,
 * once or for good, to see which replies are kept and which leave a list empty.
 */
#include "CarModelSteps.h"

#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "garage/AddCarViewController.h"
#include "garage/CarPickerList.h"
#include "garage/ChooseCarViewController.h"
#include "garage/ChooseTViewController.h"
#include "garage/ChooseTypeViewController.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "shell/LoginGate.h"

#include <QLineEdit>
#include <QTest>

using namespace CarModelSteps;

// The brand -> series -> displacement pickers: what each asks for, and what comes back.
class TestCarPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // Selects tab 2 and pushes a new form through LoginGate, with no block set. It returns the
    // form found on top.
    AddCarViewController *openForm()
    {
        m_app->tabBar()->setSelectedIndex(2);
        LoginGate::push(m_app->topScreen(), new AddCarViewController);
        return m_app->top<AddCarViewController>();
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        // Launches straight to the tab bar without stored defaults. The catalogue replies are
        // registered after launch.
        m_app->launchToTabBar();
        serveCatalogue(m_app->server());
    }

    void cleanup() { m_app.reset(); }

    // Each list asks with the id of the row tapped in the one before, and the form receives
    // brand, series + displacement and the displacement id in one go.
    void chainAsksWithTappedIdsAndAnswersTheForm()
    {
        AddCarViewController *form = openForm();
        // Rows 1, 1, 1 take the second entry of each catalogue reply: brand 22, series 202 and
        // displacement 20202.
        QVERIFY(chooseModel(*m_app, form, 1, 1, 1));

        // The brand list is fetched by GET. Each of the next two requests carries only the id of
        // the row tapped in the list before it.
        QCOMPARE(m_app->server().last(QStringLiteral("get_car_brand")).method, QByteArray("GET"));
        // In the catalogue, brand 22's id is a number, not a string, and it still goes out as
        // brand_id=22.
        QCOMPARE(m_app->server().last(QStringLiteral("get_car_chexi")).rawPairs(), QList<QByteArray>{"brand_id=22"});
        QCOMPARE(m_app->server().last(QStringLiteral("get_car_pailiang")).rawPairs(), QList<QByteArray>{"chexi_id=202"});
        QCOMPARE(form->carType()->text(), QStringLiteral("丰田"));
        QCOMPARE(form->carType2()->text(), QStringLiteral("凯美瑞2.5L 双擎"));
        // carType2 joins the series name and the displacement name with no separator, and carID
        // holds the displacement id as an int.
        QCOMPARE(form->carID(), 20202);
        // All three lists are gone, leaving two view controllers with the form on top.
        QCOMPARE(m_app->navigation()->viewControllers().size(), 2);
    }

    // The chain walked with the keys alone: each list takes the focus as it opens and shows it
    // on its first row once its entries come, so Enter picks what the person sees there, and
    // Down the row after it.
    void chainByKeyboard()
    {
        AddCarViewController *form = openForm();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        form->row(0)->setFocus(Qt::TabFocusReason);
        m_app->pressKey(Qt::Key_Return);
        // Waits until the list has rows, holds the focus and has row 0 current. That state is what
        // lets Enter pick the row the person sees.
        const auto firstRowFocused = [](CarPickerList *list) {
            return AppHarness::waitFor([list] {
                return list->model()->rowCount() > 0 && list->hasFocus() && list->currentIndex().row() == 0;
            });
        };
        auto *brands = m_app->top<ChooseCarViewController>();
        QVERIFY(brands && firstRowFocused(brands->tableView1()));
        // Down then Return picks the second brand, 丰田 with id 22.
        m_app->pressKey(Qt::Key_Down);
        m_app->pressKey(Qt::Key_Return);
        QTRY_VERIFY(m_app->top<ChooseTypeViewController>());
        QVERIFY(firstRowFocused(m_app->top<ChooseTypeViewController>()->tableView1()));
        // Return picks series row 0, 卡罗拉. Space then picks displacement row 0, 2.0L 自动 (20201), so
        // Space also selects.
        m_app->pressKey(Qt::Key_Return);
        QTRY_VERIFY(m_app->top<ChooseTViewController>());
        QVERIFY(firstRowFocused(m_app->top<ChooseTViewController>()->tableView1()));
        m_app->pressKey(Qt::Key_Space);
        QTRY_COMPARE(m_app->topScreen(), form);
        QCOMPARE(form->carType()->text(), QStringLiteral("丰田"));
        QCOMPARE(form->carType2()->text(), QStringLiteral("卡罗拉2.0L 自动"));
        QCOMPARE(form->carID(), 20201);
    }

    // One tap on either model row opens one brand list, and the last choice leaves none behind.
    void oneTapOpensOneBrandList_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("品牌车系") << 0;
        QTest::newRow("具体车型") << 1;
    }
    void oneTapOpensOneBrandList()
    {
        QFETCH(int, row);
        AddCarViewController *form = openForm();
        // Depth is taken before the tap, so the check holds whatever sits under the form.
        const int depth = int(m_app->navigation()->viewControllers().size());
        // Created before the tap, so it counts only this brand request.
        FinishedReplies finished;
        QVERIFY(tapFormRow(*m_app, form, row));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_car_brand")) == 1; }));
        // Lets any second push from the same tap happen before the depth and the request count are
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(m_app->navigation()->viewControllers().size(), depth + 1);
        // Exactly one list is pushed and one request sent per tap.
        QCOMPARE(m_app->server().count(QStringLiteral("get_car_brand")), 1);

        QVERIFY(tapRow(m_app->top<ChooseCarViewController>()->tableView1(), 0));
        QVERIFY(tapRow(m_app->top<ChooseTypeViewController>()->tableView1(), 0));
        QVERIFY(tapRow(m_app->top<ChooseTViewController>()->tableView1(), 0));
        QCOMPARE(m_app->topScreen(), form);
        // Choosing the last row pops all three lists, not only the displacement list.
        QCOMPARE(m_app->navigation()->viewControllers().size(), depth);
    }

    void goingBackChoosesAnotherSeries()
    {
        AddCarViewController *form = openForm();
        QVERIFY(tapFormRow(*m_app, form, 1));
        QVERIFY(tapRow(m_app->top<ChooseCarViewController>()->tableView1(), 0));
        auto *series = m_app->top<ChooseTypeViewController>();
        QVERIFY(tapRow(series->tableView1(), 1));
        QVERIFY(m_app->top<ChooseTViewController>());
        // Going back from the displacement list must keep the series list with its two names.
        m_app->navigation()->popViewController(false);
        QCOMPARE(m_app->topScreen(), series);
        QCOMPARE(series->nameArray().size(), 2);

        QVERIFY(tapRow(series->tableView1(), 0));
        QVERIFY(tapRow(m_app->top<ChooseTViewController>()->tableView1(), 0));
        QCOMPARE(m_app->topScreen(), form);
        // The series request carried the first brand's id 11 and the displacement request series
        // 201. The form therefore shows 大众 with 卡罗拉2.0L 自动 and carID 20201.
        QCOMPARE(m_app->server().last(QStringLiteral("get_car_chexi")).rawPairs(), QList<QByteArray>{"brand_id=11"});
        QCOMPARE(m_app->server().last(QStringLiteral("get_car_pailiang")).rawPairs(), QList<QByteArray>{"chexi_id=201"});
        QCOMPARE(form->carType()->text(), QStringLiteral("大众"));
        QCOMPARE(form->carType2()->text(), QStringLiteral("卡罗拉2.0L 自动"));
        QCOMPARE(form->carID(), 20201);
    }

    void brandListComesFromTheCacheTheSecondTime()
    {
        AddCarViewController *form = openForm();
        // Two visits, each popping the brand list afterwards. Both must show two rows with 丰田
        // second.
        for (int visit = 0; visit < 2; ++visit) {
            QVERIFY(tapFormRow(*m_app, form, 0));
            auto *brands = m_app->top<ChooseCarViewController>();
            QVERIFY(AppHarness::waitFor([&] { return brands->tableView1()->model()->rowCount() == 2; }));
            QCOMPARE(brands->carBrandArray().at(1).brand_name, QStringLiteral("丰田"));
            m_app->navigation()->popViewController(false);
        }
        // Only the first visit asked the server, so the second list came from a store that
        // outlives the popped list.
        QCOMPARE(m_app->server().count(QStringLiteral("get_car_brand")), 1);
    }

    // Only a brand list is kept: after any other answer the next visit asks the server again
    // (and shows the brands), and from then on the kept list is served.
    void aBadBrandReplyIsNotKept_data()
    {
        // Each row is a first reply with no usable brand list, covering both the bare-array shape
        // and the object-with-code shape.
        QTest::addColumn<QByteArray>("first");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("empty array") << QByteArray("[]");
        QTest::newRow("refused with a fake brand")
            << QByteArray(R"({"code":1,"msg":"系统繁忙","data":[{"brand_id":"9","brand_name":"假品牌"}]})");
        QTest::newRow("no code") << QByteArray(R"({"data":[{"brand_id":"9","brand_name":"假品牌"}]})");
        QTest::newRow("brands of the wrong type") << QByteArray(R"({"code":0,"data":[1,"大众"]})");
        QTest::newRow("a brand without an id") << QByteArray(R"({"code":0,"data":[{"brand_name":"大众"}]})");
        QTest::newRow("no brand") << QByteArray(R"({"code":0,"data":[]})");
        QTest::newRow("data not a list") << QByteArray(R"({"code":0,"data":{"brand_id":"9"}})");
    }
    void aBadBrandReplyIsNotKept()
    {
        QFETCH(QByteArray, first);
        // respondOnce() gives only the first brand request this body. Later requests get the
        // catalogue brands registered in init().
        m_app->server().respondOnce(QStringLiteral("get_car_brand"), ScriptedResponse::json(first));
        AddCarViewController *form = openForm();
        FinishedReplies finished;
        for (int visit = 0; visit < 3; ++visit) {
            QVERIFY(tapFormRow(*m_app, form, 0));
            auto *brands = m_app->top<ChooseCarViewController>();
            QVERIFY(brands);
            // The first visit can only wait for the bad reply to finish. Later visits wait for the
            // two catalogue brands.
            if (visit == 0)
                QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_car_brand")) == 1; }));
            else
                QVERIFY(AppHarness::waitFor([&] { return brands->tableView1()->model()->rowCount() == 2; }));
            m_app->navigation()->popViewController(false);
        }
        // Three visits make two requests: the second visit asked again because nothing was kept,
        // and the third used the kept list.
        QCOMPARE(m_app->server().count(QStringLiteral("get_car_brand")), 2);
    }

    // Replies without a list leave the picker empty; the user can only go back.
    void unusableRepliesLeaveTheListEmpty_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // A valid series list under status 500 still counts as unusable.
        QTest::newRow("server error") << QByteArray(R"({"code":0,"data":[{"chexi_id":"1","chexi_name":"x"}]})") << 500;
        QTest::newRow("not JSON") << QByteArray("<html></html>") << 200;
        QTest::newRow("no data") << QByteArray(R"({"code":0,"msg":""})") << 200;
        QTest::newRow("data not a list") << QByteArray(R"({"code":0,"data":"none"})") << 200;
        QTest::newRow("empty list") << QByteArray(R"({"code":0,"data":[]})") << 200;
    }
    void unusableRepliesLeaveTheListEmpty()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        m_app->server().respond(QStringLiteral("get_car_chexi"), ScriptedResponse::json(body, status));
        AddCarViewController *form = openForm();
        QVERIFY(tapFormRow(*m_app, form, 0));
        // Counts only replies that finish from here on. The wait below looks only at
        // get_car_chexi.
        FinishedReplies finished;
        QVERIFY(tapRow(m_app->top<ChooseCarViewController>()->tableView1(), 0));
        auto *series = m_app->top<ChooseTypeViewController>();
        QVERIFY(series);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_car_chexi")) == 1; }));
        QCOMPARE(series->tableView1()->model()->rowCount(), 0);
        // Neither the rows nor the ids are filled, so the series list has nothing to hand on.
        QVERIFY(series->idArray().isEmpty());
        // Nothing to tap, nothing handed back; going back returns to the brands.
        series->didSelectRow(0);
        QCOMPARE(m_app->topScreen(), series);
        m_app->navigation()->popViewController(false);
        QVERIFY(m_app->top<ChooseCarViewController>());
    }
};

// Builds main() for TestCarPicker. The .moc include supplies the meta-object code for its Q_OBJECT
// class.
QTEST_MAIN(TestCarPicker)
#include "tst_carpicker.moc"
