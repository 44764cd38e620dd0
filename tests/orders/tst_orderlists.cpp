/*
 * Tests the order-list screens through AppHarness, which launches the app anew for each test
 * function and data row with a stored token, then pushes each list screen by its name. The fake
 * server answers get_user_orders_list from a table keyed by order_status and page, so a test can
 * check what each list asks for, how it pages and what happens on a reload. The order and page
 * helpers build the JSON rows, and labelText reads a cell's named labels back. A reload is set off
 * by posting ListStatusChange or by calling reloadBlock. Holding requests lets a test choose when
 * the answers arrive, and each cell test loads two orders into one cell to check that nothing
 * carries over.
 */
#include "support/AppHarness.h"

#include "orders/BaoXianListCell.h"
#include "orders/BaoXianListViewController.h"
#include "orders/BaoYangListViewController.h"
#include "orders/DetailBaoYangList.h"
#include "orders/OrderListPage.h"
#include "orders/WashList.h"
#include "orders/WashListCell.h"
#include "orders/WeiXiuListCell.h"
#include "orders/WeiXiuListVC.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/RefreshFooter.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {
// An order object of "get_user_orders_list", with the nested objects the lists read.
QByteArray order(const QString &id, const QString &extra = QString())
{
    // The single multi-argument arg fills %1 with the id, %2 with its last character and %3 with
    // the extra fields behind a comma. For example, order("71") gives order_sn "VM71", shop_name
    // ending in 71 and a time whose day ends in 1.
    return QStringLiteral(R"({"order_id":"%1","order_sn":"VM%1","add_time_str":"2026-12-1%2 10:00",
        "shifu_price":"30.00","car_info":{"car_no":"鲁A%1"},"shop_info":{"shop_name":"店%1","shop_tel":"0531-%1"}%3})")
        .arg(id, id.right(1), extra.isEmpty() ? QString() : QStringLiteral(",") + extra)
        .toUtf8();
}

// Joins order objects into a JSON array, which is the body the list request answers with.
QByteArray page(const QList<QByteArray> &orders)
{
    // Starts with the bracket alone, so a size above 1 means an order is already in the array.
    QByteArray joined = "[";
    for (const QByteArray &one : orders)
        joined += (joined.size() > 1 ? "," : "") + one;
    return joined + "]";
}

// Returns the text of the cell's QLabel with that object name.
QString labelText(QWidget *cell, const char *name)
{
    auto *label = cell ? cell->findChild<QLabel *>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}
} // namespace

// The order lists: what each list asks, paging and reloads, the tabs and the pager, what the
// rows show for every status, the wash pay button and the row taps.
class TestOrderLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Stored as the "username" default in init and expected back as every list request's "token"
    // field.
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");

    // Creates the screen by its registered name and pushes it over the current top screen. If the
    // name makes another type, qobject_cast returns null and the test then fails on that null.
    template <class Screen> Screen *open(const QString &name)
    {
        // The cast is checked nowhere here, so Screen must match what Screens::create builds for
        // the name.
        auto *screen = qobject_cast<Screen *>(Screens::create(name));
        LoginGate::push(m_app->topScreen(), screen);
        return screen;
    }

    // Serves each page of a list by its "order_status" and "p".
    void serve(const QHash<QString, QByteArray> &pages)
    {
        // Replaces any earlier handler, so a later call to serve decides the answers to requests
        // made after it, including held ones released later.
        m_app->server().respondWith(QStringLiteral("get_user_orders_list"), [pages](const RecordedRequest &request) {
            // The key is status and page joined by a slash, e.g. "0/2" for the first tab's second
            // page. A key not in the table is answered with an empty array.
            const QString key = request.formValue(QStringLiteral("order_status")) + QLatin1Char('/')
                                + request.formValue(QStringLiteral("p"));
            return ScriptedResponse::ok(pages.value(key, QByteArrayLiteral("[]")));
        });
    }

    // Loads the next page the way the footer offers it: the table is scrolled to the bottom so the
    // footer is reached, then the footer's button is clicked.
    static void pullUp(TableView *table)
    {
        table->scrollToBottom();
        QTest::mouseClick(table->tableFooterView()->findChild<QPushButton *>(), Qt::LeftButton);
    }

private slots:
    // QTest runs this before each test function and each data row, so every case starts from a new
    // app and an empty request log.
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        // Both defaults are written before launch so that the app starts with them already stored.
        // The token is the one the request checks compare against.
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->launch();
        // Selects the tab at index 2 before any list screen is pushed over it.
        m_app->tabBar()->setSelectedIndex(2);
    }

    // Destroying the harness ends the app and server of this case, so held requests and handlers
    // never leak into the next case.
    void cleanup() { m_app.reset(); }

    // Each list asks for its own kind of order, the two-page lists for both pages at once.
    void everyListAsksForItsOrders_data()
    {
        // Lists with both statuses ask "0" and "1" when they open, while the emissions and repair
        // lists ask only "1".
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("statuses");
        const QStringList both{QStringLiteral("0"), QStringLiteral("1")};
        QTest::newRow("maintenance") << "BaoYangListViewController" << "保养订单" << "baoyang" << both;
        QTest::newRow("washing") << "WashList" << "洗车订单" << "xiche" << both;
        QTest::newRow("insurance") << "BaoXianListViewController" << "保险订单" << "baoxian" << both;
        QTest::newRow("emissions") << "WeiQiListVC" << "尾气订单" << "weiqi" << QStringList{QStringLiteral("1")};
        QTest::newRow("repairs") << "WeiXiuListVC" << "维修支付订单" << "weixiu" << QStringList{QStringLiteral("1")};
    }

    void everyListAsksForItsOrders()
    {
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QFETCH(QString, type);
        QFETCH(QStringList, statuses);
        // Opened as the base ViewController because this test reads only the name, the title and
        // the requests.
        ViewController *list = open<ViewController>(screen);
        QCOMPARE(list->objectName(), screen);
        QCOMPARE(list->title(), title);
        // Waits for as many requests as the list has statuses, 2 or 1.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), int(statuses.size())));
        QStringList asked;
        for (const RecordedRequest &request : m_app->server().requestsTo(QStringLiteral("get_user_orders_list"))) {
            QCOMPARE(request.formValue(QStringLiteral("type")), type);
            QCOMPARE(request.formValue(QStringLiteral("p")), QStringLiteral("1"));
            QCOMPARE(request.formValue(QStringLiteral("token")), m_token);
            // Four pairs means type, p, token and order_status, with no other field sent.
            QCOMPARE(request.rawPairs().size(), 4);
            asked << request.formValue(QStringLiteral("order_status"));
        }
        // The two page requests may be recorded in either order, so the statuses are sorted before
        // the compare.
        asked.sort();
        QCOMPARE(asked, statuses);
    }

    // A page is appended to the rows; the counter moves only when a page arrives, so a failed
    // page is asked for again; the other page keeps its own rows and counter.
    void pagesAppendAndCount()
    {
        // Status 0 has two pages (2 rows, then 1) and status 1 has one page of 1 row, so any row
        // sent to the wrong page changes a count.
        serve({{"0/1", page({order("11"), order("12")})}, {"1/1", page({order("21")})}, {"0/2", page({order("13")})}});
        auto *list = open<BaoYangListViewController>(QStringLiteral("BaoYangListViewController"));
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray1()->rowCount() == 2 && list->dataArray2()->rowCount() == 1; }));

        // The pull asks "0/2", which adds order 13 as the third row and moves the first page's
        // counter to 2.
        pullUp(list->tableView1());
        QVERIFY(AppHarness::waitFor([list] { return list->page1()->paging().page() == 2; }));
        QCOMPARE(list->dataArray1()->rowCount(), 3);
        QCOMPARE(list->dataArray1()->recordAt(2).order_id, QStringLiteral("13"));
        QCOMPARE(m_app->server().last(QStringLiteral("get_user_orders_list")).formValue(QStringLiteral("order_status")),
                 QStringLiteral("0"));

        // Only the next request fails with 503, and this is the request the pull below makes for
        // page 3.
        m_app->server().respondOnce(QStringLiteral("get_user_orders_list"), ScriptedResponse::json("busy", 503));
        const int asked = m_app->server().count(QStringLiteral("get_user_orders_list"));
        pullUp(list->tableView1());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), asked + 1));
        // The next pull must wait until the failed load has finished, or it could be taken for a
        // second pull during that load.
        QVERIFY(AppHarness::waitFor([list] { return !list->page1()->paging().isLoading(); }));
        // The failure left the counter at 2, so the pull below asks for page 3 again.
        QCOMPARE(list->page1()->paging().page(), 2);
        pullUp(list->tableView1());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), asked + 2));
        QCOMPARE(m_app->server().last(QStringLiteral("get_user_orders_list")).formValue(QStringLiteral("p")), QStringLiteral("3"));
        // The second page never pulled, so its counter and its single row are unchanged.
        QCOMPARE(list->page2()->paging().page(), 1);
        QCOMPARE(list->dataArray2()->rowCount(), 1);
    }

    // A pull-up on the wash list adds the next page under the rows shown; a return from the
    // payment app starts both pages again from page 1.
    void washListPagesAndReloadsOnReturn()
    {
        // The first page of the wash list holds two unpaid orders. Its second page adds one paid
        // order, so a pull makes three rows.
        serve({{"0/1", page({order("31", R"("xiche_status":"1")"), order("32", R"("xiche_status":"1")")})},
               {"0/2", page({order("33", R"("xiche_status":"3")")})}});
        auto *list = open<WashList>(QStringLiteral("WashList"));
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray1()->rowCount() == 2; }));
        pullUp(list->tableView1());
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray1()->rowCount() == 3; }));
        // The order first shown stays at row 0, so the new page went under the existing rows.
        QCOMPARE(list->dataArray1()->recordAt(0).order_id, QStringLiteral("31"));

        const int asked = m_app->server().count(QStringLiteral("get_user_orders_list"));
        // Two new requests are expected, one for each page, and the first page's three rows go
        // back to the two rows of page 1.
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), asked + 2));
        QVERIFY(AppHarness::waitFor([list] { return !list->page1()->paging().isLoading() && !list->page2()->paging().isLoading(); }));
        QCOMPARE(list->dataArray1()->rowCount(), 2);
        QCOMPARE(list->page1()->paging().page(), 1);

        // Not while another screen covers the list.
        LoginGate::push(list, new ViewController);
        const int covered = m_app->server().count(QStringLiteral("get_user_orders_list"));
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        // A short wait gives a request time to be sent if one were going to be, before the count
        // is compared.
        QTest::qWait(50);
        QCOMPARE(m_app->server().count(QStringLiteral("get_user_orders_list")), covered);
    }

    // Answers to loads made before a reload are dropped: a reload while the first pages are
    // on their way shows each order once.
    void reloadDropsEarlierAnswers()
    {
        // The server holds every list request, so the two first loads and the two reload loads are
        // all in flight together.
        serve({{"0/1", page({order("41"), order("42")})}, {"1/1", page({order("43")})}});
        m_app->server().hold(QStringLiteral("get_user_orders_list"));
        auto *list = open<BaoYangListViewController>(QStringLiteral("BaoYangListViewController"));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), 2));
        // reloadBlock returns the reload callable, and the second pair of parentheses runs it at
        // once, making requests 3 and 4.
        list->reloadBlock()();
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), 4));
        // All four held answers are sent. If the first two were used, each page would show its
        // orders twice, 4 rows and 2 rows.
        m_app->server().release(QStringLiteral("get_user_orders_list"));
        QVERIFY(AppHarness::waitFor([list] { return !list->page1()->paging().isLoading() && !list->page2()->paging().isLoading(); }));
        // Gives a late answer time to arrive after loading ends, so that a duplicate would show in
        // the counts.
        QTest::qWait(50);
        QCOMPARE(list->dataArray1()->rowCount(), 2);
        QCOMPARE(list->dataArray2()->rowCount(), 1);
    }

    // A row shows its own order's fields, nested objects included; a cell handed on to another
    // row shows nothing of the order before (status, button, texts).
    void insuranceStatusTexts_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("rebate");
        // Status may come as a string or a number. select_fan set to baoxian_quanfan, empty or
        // absent gives the full-rebate text, and the other value used here gives the no-rebate
        // text.
        QTest::newRow("1") << QByteArray(R"("baoxian_status":"1","select_fan":"velmora")") << "正在询价" << "不返利";
        QTest::newRow("2") << QByteArray(R"("baoxian_status":2,"select_fan":"baoxian_quanfan")") << "询价成功" << "全返利";
        QTest::newRow("3 as 2") << QByteArray(R"("baoxian_status":"3")") << "询价成功" << "全返利";
        QTest::newRow("4") << QByteArray(R"("baoxian_status":"4","select_fan":"")") << "询价失败" << "全返利";
        QTest::newRow("5") << QByteArray(R"("baoxian_status":"5")") << "请上传照片" << "全返利";
        QTest::newRow("6") << QByteArray(R"("baoxian_status":"6")") << "已上传照片" << "全返利";
        QTest::newRow("7") << QByteArray(R"("baoxian_status":"7")") << "快递发送中" << "全返利";
        QTest::newRow("8") << QByteArray(R"("baoxian_status":"8","select_fan":"velmora")") << "完成" << "不返利";
        // 0, 9, an absent field and a non-numeric string all leave the status label empty.
        QTest::newRow("0") << QByteArray(R"("baoxian_status":"0")") << "" << "全返利";
        QTest::newRow("9") << QByteArray(R"("baoxian_status":9)") << "" << "全返利";
        QTest::newRow("absent") << QByteArray(R"("gs_name":"人保")") << "" << "全返利";
        QTest::newRow("not a number") << QByteArray(R"("baoxian_status":"abc")") << "" << "全返利";
    }

    void insuranceStatusTexts()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QString, status);
        QFETCH(QString, rebate);
        BaoXianListCell cell;
        // The first load fills every label with status 5 and a car number, so the second load must
        // clear or replace each of them.
        cell.loadDataFromModel(BaoXianListModel::fromJson(QJsonDocument::fromJson(
            R"({"baoxian_status":"5","gs_name":"平安","add_time_str":"昨天","car_info":{"car_no":"鲁A1"}})").object()));
        // car_info is a string rather than an object, so the car label must end up empty instead
        // of keeping the earlier car number.
        const QJsonObject next = QJsonDocument::fromJson("{" + fields + R"(,"car_info":"oops","add_time_str":"今天"})").object();
        cell.loadDataFromModel(BaoXianListModel::fromJson(next));
        QCOMPARE(labelText(&cell, "stausLabel"), status);
        QCOMPARE(labelText(&cell, "flLabel"), rebate);
        QCOMPARE(labelText(&cell, "timeLabel"), QStringLiteral("今天"));
        QCOMPARE(labelText(&cell, "carNo"), QString());
        // A row without gs_name expects empty text, because value().toString() on a missing key is
        // empty; the earlier company must not remain.
        QCOMPARE(labelText(&cell, "baoxianCompany"), next.value(QLatin1String("gs_name")).toString());
    }

    void washPayButton_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        // Status 1, as a string or a number, shows an enabled pay button. Status 3 shows it
        // disabled, and any other value hides it with no text.
        QTest::newRow("1 unpaid") << QByteArray(R"("xiche_status":"1")") << true << "支付" << true;
        QTest::newRow("1 as a number") << QByteArray(R"("xiche_status":1)") << true << "支付" << true;
        QTest::newRow("3 paid") << QByteArray(R"("xiche_status":"3")") << true << "已支付" << false;
        QTest::newRow("2") << QByteArray(R"("xiche_status":"2")") << false << "" << false;
        QTest::newRow("0") << QByteArray(R"("xiche_status":"0")") << false << "" << false;
        QTest::newRow("absent") << QByteArray(R"("xc":1)") << false << "" << false;
    }

    void washPayButton()
    {
        QFETCH(QByteArray, status);
        QFETCH(bool, shown);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        WashListCell cell;
        // The cell must be shown, because isVisible is false for a child of a hidden widget
        // whatever the button's own state.
        cell.show();
        // An unpaid order is loaded first, so the second load must hide or retitle the button and
        // clear that order's shop and phone.
        cell.loadDataFromModel(WashListModel::fromJson(QJsonDocument::fromJson(order("50", R"("xiche_status":"1")")).object()));
        cell.loadDataFromModel(WashListModel::fromJson(QJsonDocument::fromJson(
            R"({"order_id":"51",)" + status + R"(,"shifu_price":"25.5","xiche_info":{"xiche_name":"精洗"}})").object()));
        QCOMPARE(cell.payButton()->isVisible(), shown);
        QCOMPARE(cell.payButton()->text(), title);
        QCOMPARE(cell.payButton()->isEnabled(), enabled);
        // Each row's button is named by its order, not by "支付" alone.
        if (shown)
            QCOMPARE(QAccessible::queryAccessibleInterface(cell.payButton())->text(QAccessible::Name),
                     title + QStringLiteral(" 订单号:51"));
        QCOMPARE(labelText(&cell, "orderIdLabel"), QStringLiteral("订单号:51"));
        // The price "25.5" is shown with two decimals, "¥25.50".
        QCOMPARE(labelText(&cell, "priceLabel"), QStringLiteral("¥25.50"));
        QCOMPARE(labelText(&cell, "xiCheType"), QStringLiteral("精洗"));
        // The second order has no shop_info, so the shop name is empty and the phone label keeps
        // only its prefix.
        QCOMPARE(labelText(&cell, "shopName"), QString());
        QCOMPARE(labelText(&cell, "phoneLabel"), QStringLiteral("电话:"));
    }

    // A wash row's pay button pays that row's order, on either page.
    void washPayButtonPaysItsOwnRow()
    {
        // Row 0 is paid, row 1 is unpaid, and the second page holds one unpaid order, so each tap
        // should carry a different id.
        serve({{"0/1", page({order("61", R"("xiche_status":"3")"), order("62", R"("xiche_status":"1")")})},
               {"1/1", page({order("63", R"("xiche_status":"1")")})}});
        auto *list = open<WashList>(QStringLiteral("WashList"));
        QVERIFY(AppHarness::waitFor([list] { return list->tableView1()->cellForRow(1) && list->dataArray2()->rowCount() == 1; }));
        auto *paid = qobject_cast<WashListCell *>(list->tableView1()->cellForRow(0));
        // The paid row's button is disabled, so only the unpaid row is clicked.
        QVERIFY(paid && !paid->payButton()->isEnabled());
        auto *unpaid = qobject_cast<WashListCell *>(list->tableView1()->cellForRow(1));
        QVERIFY(unpaid);
        m_app->click(unpaid->payButton());
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("PayFixVC"));
        QCOMPARE(m_app->topScreen()->property("orderid").toString(), QStringLiteral("62"));
        // Pops without animation so the list is back on top right away for the next click.
        m_app->navigation()->popViewController(false);

        // The right tab moves the pager. finishAnimation ends the move so that the second table is
        // laid out and has a cell for row 0.
        m_app->click(list->staus()->rightButton());
        list->scrollView()->finishAnimation();
        QVERIFY(AppHarness::waitFor([list] { return list->tableView2()->cellForRow(0); }));
        m_app->click(qobject_cast<WashListCell *>(list->tableView2()->cellForRow(0))->payButton());
        QCOMPARE(m_app->topScreen()->property("orderid").toString(), QStringLiteral("63"));
    }

    // What a maintenance row shows; a tap opens the order with the row's id and time and a
    // reload of both pages; an insurance row opens its detail the same way.
    void rowTapsOpenTheOrder()
    {
        // The extra car_info comes after the one order() builds, so the row must show this later
        // car number.
        serve({{"0/1", page({order("71", R"("baoyang_status_str":"待支付","car_info":{"car_no":"鲁B7"})")})},
               {"1/1", page({order("72")})}});
        auto *list = open<BaoYangListViewController>(QStringLiteral("BaoYangListViewController"));
        QVERIFY(AppHarness::waitFor([list] { return list->tableView1()->cellForRow(0) && list->dataArray2()->rowCount() == 1; }));
        QWidget *cell = list->tableView1()->cellForRow(0);
        QCOMPARE(labelText(cell, "shopName"), QStringLiteral("店71"));
        QCOMPARE(labelText(cell, "dingdanID"), QStringLiteral("VM71"));
        QCOMPARE(labelText(cell, "shopPhone"), QStringLiteral("电话:0531-71"));
        QCOMPARE(labelText(cell, "statusLabel"), QStringLiteral("待支付"));
        QCOMPARE(labelText(cell, "carnoLabel"), QStringLiteral("鲁B7"));
        // The time shown is add_time_str as built by order("71").
        QCOMPARE(labelText(cell, "timeLabel"), QStringLiteral("2026-12-11 10:00"));

        // The detail request gets an empty object as its answer, so opening the detail does not
        // wait on a missing handler.
        m_app->server().respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::ok("{}"));
        QVERIFY(AppHarness::tapRow(list->tableView1(), 0));
        auto *detail = m_app->top<DetailBaoYangList>();
        QVERIFY(detail);
        // The detail gets the tapped row's order_id and add_time_str.
        QCOMPARE(detail->bookid, QStringLiteral("71"));
        QCOMPARE(detail->time, QStringLiteral("2026-12-11 10:00"));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_info")));

        // Back from the payment app the detail reloads the order and the list behind it, which
        // asks both pages from page 1 and keeps its rows until they come.
        const int asked = m_app->server().count(QStringLiteral("get_user_orders_list"));
        // Holding the reload shows that both lists keep their rows while the new pages are on
        // their way.
        m_app->server().hold(QStringLiteral("get_user_orders_list"));
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), asked + 2));
        QCOMPARE(list->dataArray1()->rowCount(), 1);
        QCOMPARE(list->dataArray2()->rowCount(), 1);
        // Only the requests after the count taken above belong to this reload, and each asks page
        // 1.
        for (const RecordedRequest &request : m_app->server().requestsTo(QStringLiteral("get_user_orders_list")).mid(asked))
            QCOMPARE(request.formValue(QStringLiteral("p")), QStringLiteral("1"));
        // Installed before the release, so the held requests are answered with these new pages and
        // row 0 becomes order 73.
        serve({{"0/1", page({order("73"), order("74")})}, {"1/1", page({order("72")})}});
        m_app->server().release(QStringLiteral("get_user_orders_list"));
        QVERIFY(AppHarness::waitFor([list] { return list->dataArray1()->rowCount() == 2; }));
        QCOMPARE(list->dataArray1()->recordAt(0).order_id, QStringLiteral("73"));

        m_app->navigation()->popToRootViewController(false);
        auto *insurance = open<BaoXianListViewController>(QStringLiteral("BaoXianListViewController"));
        // Waits through the table's model rather than the data array, so the second page's row is
        // really on screen.
        QVERIFY(AppHarness::waitFor([insurance] { return insurance->tableView2()->model()->rowCount() == 1; }));
        m_app->click(insurance->staus()->rightButton());
        insurance->scrollView()->finishAnimation();
        // The insurance detail is opened from the second table, after the pager has moved to it.
        QVERIFY(AppHarness::tapRow(insurance->tableView2(), 0));
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("DetailBaoXian"));
        QCOMPARE(m_app->topScreen()->property("idStr").toString(), QStringLiteral("72"));
        const int before = m_app->server().count(QStringLiteral("get_user_orders_list"));
        // The detail now covers the list, yet the notice still reloads both pages, through the
        // detail rather than through the list itself.
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), before + 2));
    }

    // A reload (here the detail's, back from the payment app) keeps the user's place: the rows
    // stay until page 1 comes and then take its rows, so the next pull asks page 2; a reload
    // that fails in any way changes nothing, and the next pull asks the page after the last
    // one shown.
    void aReloadKeepsThePlace_data()
    {
        // Each row gives the answer to both reload requests, the rows expected on the first page
        // afterwards and the page the next pull must ask for.
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<QStringList>("rowsAfter");
        QTest::addColumn<QString>("nextPage");
        // The four ids shown after pages 1 to 3 are loaded, with the counter at 3.
        const QStringList kept{"11", "12", "13", "14"};
        QTest::newRow("page 1 comes") << ScriptedResponse::ok(page({order("21")})) << QStringList{"21"} << "2";
        // A refusal that still carries an empty list is taken as page 1 arriving: no rows, and the
        // next pull asks page 2.
        QTest::newRow("refused with its list") << ScriptedResponse::json(R"({"code":1,"msg":"x","data":[]})") << QStringList{}
                                              << "2";
        // A failure leaves the rows and the counter at 3 alone, so the next pull asks page 4.
        QTest::newRow("server error") << ScriptedResponse::json("busy", 503) << kept << "4";
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>") << kept << "4";
        QTest::newRow("refused, no list") << ScriptedResponse::json(R"({"code":1,"msg":"x","data":""})") << kept << "4";
    }

    void aReloadKeepsThePlace()
    {
        QFETCH(ScriptedResponse, answer);
        QFETCH(QStringList, rowsAfter);
        QFETCH(QString, nextPage);
        // Pages 1 to 3 of status 0 give 2, 1 and 1 rows; status 1 gets an empty page.
        serve({{"0/1", page({order("11"), order("12")})}, {"0/2", page({order("13")})}, {"0/3", page({order("14")})}});
        auto *list = open<BaoYangListViewController>(QStringLiteral("BaoYangListViewController"));
        QVERIFY(AppHarness::waitFor([list] { return list->tableView1()->cellForRow(1) && !list->page2()->paging().isLoading(); }));
        // Two pulls load pages 2 and 3, bringing the row count to 3 and then to 4.
        for (int more : {3, 4}) {
            pullUp(list->tableView1());
            QVERIFY(AppHarness::waitFor([list, more] { return list->dataArray1()->rowCount() == more; }));
        }
        QCOMPARE(list->page1()->paging().page(), 3);

        // Tapping a row opens the detail, whose reload is the one under test.
        QVERIFY(AppHarness::tapRow(list->tableView1(), 0));
        QVERIFY(m_app->top<DetailBaoYangList>());
        // Both pages of the reload get the answer.
        m_app->server().respondOnce(QStringLiteral("get_user_orders_list"), answer);
        m_app->server().respondOnce(QStringLiteral("get_user_orders_list"), answer);
        const int asked = m_app->server().count(QStringLiteral("get_user_orders_list"));
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), asked + 2));
        // The reload has ended once the first page is no longer loading, whatever the answer was.
        QVERIFY(AppHarness::waitFor([list] { return !list->page1()->paging().isLoading(); }));
        m_app->navigation()->popViewController(false);
        QStringList shown;
        for (const BaoYangListModel &row : list->dataArray1()->records())
            shown << row.order_id;
        QCOMPARE(shown, rowsAfter);

        // The next pull, made as a person makes it: a drag up past the last row.
        serve({});
        TableView *table = list->tableView1();
        // The drag starts at the table's center, mapped into window coordinates for dragAt.
        const QPoint middle = table->mapTo(m_app->window(), table->rect().center());
        // Scrolls to the last row first, so an upward drag goes past the end and asks for the next
        // page.
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        // Drags up 120 pixels in 8 steps, like a finger, rather than clicking the footer.
        AppHarness::dragAt(m_app->window(), middle, middle - QPoint(0, 120), 8);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_list"), asked + 3));
        const RecordedRequest pulled = m_app->server().last(QStringLiteral("get_user_orders_list"));
        QCOMPARE(pulled.formValue(QStringLiteral("order_status")), QStringLiteral("0"));
        QCOMPARE(pulled.formValue(QStringLiteral("p")), nextPage);
        // The list is still on top, so the drag opened no detail.
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(list));
    }

    // The tabs move the pager, and so does a sideways drag or wheel turn on the orders (the
    // lists leave it to the pager): a pager that comes to rest selects the tab of its page.
    // A drag across a row is no tap on it.
    void tabsFollowThePager_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("leftSelected");
        // The number is the share of the list's width that is dragged: 20 stays on the left page,
        // while 50 and more move to the right page.
        QTest::newRow("a short drag left stays") << "drag 20" << true;
        QTest::newRow("a drag left half across") << "drag 50" << false;
        QTest::newRow("a drag left, aslant") << "aslant 60" << false;
        QTest::newRow("a wheel turned right") << "wheel" << false;
        QTest::newRow("the right tab") << "tab" << false;
    }

    void tabsFollowThePager()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, leftSelected);
        serve({{"0/1", page({order("91"), order("92")})}, {"1/1", page({order("93")})}});
        auto *list = open<BaoXianListViewController>(QStringLiteral("BaoXianListViewController"));
        // Both tables must have their rows before the gesture, since the drag starts on row 1 of
        // the first table.
        QVERIFY(AppHarness::waitFor([list] { return list->tableView1()->cellForRow(1) && list->tableView2()->model()->rowCount() == 1; }));
        QVERIFY(list->staus()->leftButton()->isChecked());
        Window *window = m_app->window();
        TableView *table = list->tableView1();
        const int w = list->width();
        // The second row's center, in window coordinates, is where each gesture starts.
        const QPoint row = table->mapTo(window, table->visualRect(table->model()->index(1, 0)).center());
        // "drag 50" gives 50, so with a width of 400 the drag moves 200 pixels left. "wheel" and
        // "tab" have no number and give 0, which they do not use.
        const int percent = gesture.section(QLatin1Char(' '), 1).toInt();
        if (gesture.startsWith(QLatin1String("drag")))
            AppHarness::dragAt(window, row, row - QPoint(w * percent / 100, 0), 6);
        else if (gesture.startsWith(QLatin1String("aslant")))
            AppHarness::dragAt(window, row, row - QPoint(w * percent / 100, 25), 6);
        else if (gesture == QLatin1String("wheel"))
            AppHarness::wheelAt(window, row, QPoint(-120, 0));
        else
            m_app->click(list->staus()->rightButton());
        QVERIFY(AppHarness::waitFor([list] { return !list->scrollView()->isAnimating(); }));
        // At rest the pager sits exactly on a page, offset 0 or one list width, never in between.
        QCOMPARE(list->scrollView()->contentOffset().x(), leftSelected ? 0 : w);
        QCOMPARE(list->staus()->leftButton()->isChecked(), leftSelected);
        QCOMPARE(list->staus()->rightButton()->isChecked(), !leftSelected);
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(list));
        // A sideways or slanted gesture must not scroll the list vertically.
        QCOMPARE(table->verticalScrollBar()->value(), 0);
        if (leftSelected)
            return;

        // And back with a drag to the right on the done orders.
        TableView *done = list->tableView2();
        const QPoint doneRow = done->mapTo(window, done->visualRect(done->model()->index(0, 0)).center());
        // Dragging half the width to the right on the second table brings the pager back and
        // selects the left tab again.
        AppHarness::dragAt(window, doneRow, doneRow + QPoint(w / 2, 0), 6);
        QVERIFY(AppHarness::waitFor([list] { return !list->scrollView()->isAnimating(); }));
        QVERIFY(list->staus()->leftButton()->isChecked());
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(list));
    }

    // The emissions and repair rows read the order objects straight; an empty shop or car
    // shows nothing rather than another row's.
    void doneOrderRows()
    {
        WeiXiuListCell cell;
        // Loads a full order first, so the sparse order below must clear its shop and car.
        cell.loadDataFromOrder(QJsonDocument::fromJson(order("81")).object());
        QCOMPARE(labelText(&cell, "shopname"), QStringLiteral("店81"));
        QCOMPARE(labelText(&cell, "carLabel"), QStringLiteral("鲁A81"));
        QCOMPARE(labelText(&cell, "price"), QStringLiteral("¥30.00"));
        // shop_info as an empty array and car_info as an empty object both leave their labels
        // empty. The price "8" is shown as "¥8", without adding decimals.
        cell.loadDataFromOrder(QJsonDocument::fromJson(R"({"add_time_str":"t","shop_info":[],"car_info":{},"shifu_price":"8"})").object());
        QCOMPARE(labelText(&cell, "shopname"), QString());
        QCOMPARE(labelText(&cell, "carLabel"), QString());
        QCOMPARE(labelText(&cell, "time"), QStringLiteral("t"));
        QCOMPARE(labelText(&cell, "price"), QStringLiteral("¥8"));

        // The second element is a string rather than an object, so only one row is kept.
        serve({{"1/1", page({order("82"), R"("not an order")"})}});
        auto *list = open<WeiXiuListVC>(QStringLiteral("WeiXiuListVC"));
        QVERIFY(AppHarness::waitFor([list] { return list->tableView()->cellForRow(0); }));
        QCOMPARE(list->dataArray()->rowCount(), 1);
        QVERIFY(AppHarness::tapRow(list->tableView(), 0));
        // Tapping a repair row opens no screen, so the list stays on top.
        QCOMPARE(m_app->topScreen(), list);
    }
};

// The class is declared in this .cpp file, so its moc output is included below for Q_OBJECT to
// link.
QTEST_MAIN(TestOrderLists)
#include "tst_orderlists.moc"
