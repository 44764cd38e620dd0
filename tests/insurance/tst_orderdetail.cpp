/*
 * Opens the insurance order detail the way the insurance list does, through Screens::create with
 * an order id and a callback block. It serves an order reply built by InsuranceFixtures::order for
 * each status, quote list, courier text and rebate choice. Each test gets a fresh AppHarness in
 * init, and open() waits for the detail's first get_user_orders_info reply. The tests read the
 * quote rows and, through bigCell(), the last row, which holds the status button, the courier
 * texts, the rebate and the amount. Other tests press that button by tap, keyboard or
 * accessibility, and post "listStatusChange" to check when the detail reloads and runs its block.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "insurance/InsuranceFixtures.h"

#include "insurance/DetailBaoXian.h"
#include "insurance/DetailBaoXianBigCell.h"
#include "insurance/DetailBaoXianCell.h"
#include "insurance/PostImageVC.h"
#include "payment/PayBaoXianVC.h"
#include "payment/PayMethodTable.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QAccessible>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The insurance order detail: its rows, the status row's texts and actions for each status,
// the courier texts, and the reload when the order may have moved on.
using InsuranceFixtures::defaultQuotes;
using InsuranceFixtures::order;

class TestOrderDetail : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Set by open(); null when Screens::create gives no DetailBaoXian. Cleared in cleanup along
    // with the harness.
    DetailBaoXian *m_detail = nullptr;
    // Counts calls of the block handed to the detail; init resets it for each test.
    int m_blockRuns = 0;

    // Opens the detail by name as the insurance list does, and waits for its order.
    bool open(const QByteArray &reply)
    {
        // Set before the screen is made, so the detail's first request gets this reply.
        m_app->server().respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(reply));
        m_app->tabBar()->setSelectedIndex(2);
        FinishedReplies finished;
        const ScreenBlock block = [this] { ++m_blockRuns; };
        // "idStr" must come back as the "order_id" form value. "block" travels as a QVariant
        // holding the ScreenBlock.
        m_detail = qobject_cast<DetailBaoXian *>(Screens::create(
            QStringLiteral("DetailBaoXian"),
            {{QStringLiteral("idStr"), QStringLiteral("9001")}, {QStringLiteral("block"), QVariant::fromValue(block)}}));
        if (!m_detail)
            return false;
        LoginGate::push(m_app->topScreen(), m_detail);
        // Fails if no reply finishes. processEvents then lets the detail apply the reply before
        // the caller reads the rows.
        if (!AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_user_orders_info")) == 1; }))
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    DetailBaoXianBigCell *bigCell() const
    {
        const int last = m_detail->tableView()->model()->rowCount() - 1;
        // Scrolls the last row into view and lets events run before asking the table for its cell.
        m_detail->tableView()->scrollTo(m_detail->tableView()->model()->index(last, 0));
        QCoreApplication::processEvents();
        return qobject_cast<DetailBaoXianBigCell *>(m_detail->tableView()->cellForRow(last));
    }

private slots:
    void init()
    {
        m_blockRuns = 0;
        m_app = std::make_unique<AppHarness>();
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("0123456789abcdef0123456789abcdef"));
        m_app->launch();
    }

    void cleanup()
    {
        m_detail = nullptr;
        m_app.reset();
    }

    void theRowsOfAQuotedOrder()
    {
        // The order carries status 2 and the five default quotes.
        QVERIFY(open(order("2")));
        QCOMPARE(m_detail->title(), QStringLiteral("订单详情"));
        const RecordedRequest request = m_app->server().last(QStringLiteral("get_user_orders_info"));
        QCOMPARE(request.formValue(QStringLiteral("order_id")), QStringLiteral("9001"));
        QCOMPARE(request.formValue(QStringLiteral("token")), QStringLiteral("0123456789abcdef0123456789abcdef"));
        // Seven rows: the car row showing the plate, one row for each of the five quotes, and the
        // status row last.
        QCOMPARE(m_detail->tableView()->model()->rowCount(), 7);
        QCOMPARE(m_detail->tableView()->model()->index(0, 0).data().toString(), QStringLiteral("鲁A12345"));
        // The waiver badge shows unless "mianpei" is missing, "" or 0.
        const QList<bool> waivers{true, false, false, false, true};
        for (int quote = 0; quote < waivers.size(); ++quote) {
            m_detail->tableView()->scrollTo(m_detail->tableView()->model()->index(quote + 1, 0));
            QCoreApplication::processEvents();
            auto *cell = qobject_cast<DetailBaoXianCell *>(m_detail->tableView()->cellForRow(quote + 1));
            QVERIFY(cell);
            QCOMPARE(cell->mianpei()->isVisibleTo(cell), waivers.at(quote));
            if (quote == 0) {
                QCOMPARE(cell->baoxianName()->text(), QStringLiteral("第三者责任险"));
                QCOMPARE(cell->price()->text(), QStringLiteral("100万"));
                QCOMPARE(cell->payPrice()->text(), QStringLiteral("1127.00"));
            }
        }
        QVERIFY(bigCell());
        // Any rebate value other than "baoxian_quanfan", here "velmora", reads "不返利".
        QCOMPARE(bigCell()->FLLabel()->text(), QStringLiteral("不返利"));
    }

    // The status row by status; a status outside the table leaves the row's own look.
    void theStatusRow_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        // The status is inserted as raw JSON: "\"3\"" tests the string form, and "null" a missing
        // status. The amount comes from the inner shifu_price "3127.50", not the outer "0.00".
        QTest::newRow("1 asking") << QByteArray("1") << "询价中..." << "正在询价" << false;
        QTest::newRow("2 quoted") << QByteArray("2") << "¥3127.50" << "立即支付" << true;
        QTest::newRow("3 quoted again") << QByteArray("\"3\"") << "¥3127.50" << "立即支付" << true;
        QTest::newRow("4 no quote") << QByteArray("4") << "询价失败" << "询价失败" << false;
        QTest::newRow("5 paid") << QByteArray("5") << "¥3127.50" << "支付成功,请上传照片" << true;
        QTest::newRow("6 photos in") << QByteArray("6") << "¥3127.50" << "已上传照片" << false;
        QTest::newRow("7 sent") << QByteArray("7") << "¥3127.50" << "快递发送中" << false;
        QTest::newRow("8 done") << QByteArray("8") << "¥3127.50" << "完成" << false;
        // Status 9 and a missing status both show no amount, the title "订单处理中" and a disabled
        // button.
        QTest::newRow("9 unknown") << QByteArray("9") << "" << "订单处理中" << false;
        QTest::newRow("missing") << QByteArray("null") << "" << "订单处理中" << false;
    }

    void theStatusRow()
    {
        QFETCH(QByteArray, status);
        QFETCH(QString, amount);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        QVERIFY(open(order(status)));
        DetailBaoXianBigCell *cell = bigCell();
        QVERIFY(cell);
        QCOMPARE(cell->allMoney()->text(), amount);
        QCOMPARE(cell->goToPayButton()->text(), title);
        QCOMPARE(cell->goToPayButton()->isEnabled(), enabled);
        // Named by the data tag's first word: "2 quoted" gives "insurance_detail_status_2", and
        // "missing" gives "insurance_detail_status_missing".
        m_app->screenshot(QStringLiteral("insurance_detail_status_%1").arg(QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0)));
    }

    // Reloaded into a status outside the table, the row keeps the amount and the title it
    // showed; its button offers nothing.
    void anUnknownStatusKeepsTheRow()
    {
        QVERIFY(open(order("2")));
        QCOMPARE(bigCell()->goToPayButton()->text(), QStringLiteral("立即支付"));
        // The reload brings status 11, which is outside the status table.
        m_app->server().respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(order("11")));
        FinishedReplies finished;
        // Posting this notification makes the shown detail ask for the order again.
        NotificationCenter::defaultCenter().post(QStringLiteral("listStatusChange"));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_user_orders_info")) == 1; }));
        QCOMPARE(m_detail->order().status(), 11);
        DetailBaoXianBigCell *cell = bigCell();
        QVERIFY(cell);
        // The amount and title stay as status 2 left them, but the button is disabled, and a tap
        // pushes nothing.
        QCOMPARE(cell->allMoney()->text(), QStringLiteral("¥3127.50"));
        QCOMPARE(cell->goToPayButton()->text(), QStringLiteral("立即支付"));
        QVERIFY(!cell->goToPayButton()->isEnabled());
        m_app->click(cell->goToPayButton());
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(m_detail));
    }

    void theCourierTexts_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("courier");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("number");
        // A paid order with empty or missing courier keys shows DetailBaoXianBigCell::Processing
        // in both fields. A company alone shows the name and an empty number.
        QTest::newRow("paid, no courier yet") << QByteArray("5") << QByteArray(R"("kuaidi_gongsi":"","kuaidi_sn":"")")
                                              << DetailBaoXianBigCell::Processing << DetailBaoXianBigCell::Processing;
        QTest::newRow("paid, keys missing") << QByteArray("5") << QByteArray(R"("x":1)") << DetailBaoXianBigCell::Processing
                                            << DetailBaoXianBigCell::Processing;
        QTest::newRow("paid, company only") << QByteArray("5") << QByteArray(R"("kuaidi_gongsi":"顺达快递","kuaidi_sn":"")")
                                            << "顺达快递" << "";
        // A numeric kuaidi_sn 80012345 is shown as the text "80012345".
        QTest::newRow("sent") << QByteArray("7") << QByteArray(R"("kuaidi_gongsi":"顺达快递","kuaidi_sn":80012345)")
                              << "顺达快递" << "80012345";
        // A finished order with empty keys shows empty text, not Processing.
        QTest::newRow("done, no courier") << QByteArray("8") << QByteArray(R"("kuaidi_gongsi":"","kuaidi_sn":"")") << ""
                                          << "";
    }

    void theCourierTexts()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, courier);
        QFETCH(QString, company);
        QFETCH(QString, number);
        // The rebate "baoxian_quanfan" reads "全返利" whatever the status.
        QVERIFY(open(order(status, defaultQuotes(), courier, "baoxian_quanfan")));
        QCOMPARE(bigCell()->kuaidi()->text(), company);
        QCOMPARE(bigCell()->kuaidiHao()->text(), number);
        QCOMPARE(bigCell()->FLLabel()->text(), QStringLiteral("全返利"));
    }

    // A screen reader hears each value of the status row with its field, never the field
    // alone: "返利方式 不返利", "实付金额 ¥3127.50", and a field without a value by its name.
    void theValuesAreHeardWithTheirFields_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("courier");
        QTest::addColumn<QByteArray>("rebate");
        QTest::addColumn<QStringList>("names");
        // An empty courier value is heard as its field name alone. A status still being asked
        // about is heard as "实付金额 询价中...".
        QTest::newRow("to pay, no rebate") << QByteArray("2") << QByteArray(R"("kuaidi_gongsi":"","kuaidi_sn":"")")
                                           << QByteArray("velmora")
                                           << QStringList{"返利方式 不返利", "快递公司", "快递单号", "实付金额 ¥3127.50"};
        QTest::newRow("sent, full rebate") << QByteArray("7") << QByteArray(R"("kuaidi_gongsi":"顺达快递","kuaidi_sn":"80012345")")
                                           << QByteArray("baoxian_quanfan")
                                           << QStringList{"返利方式 全返利", "快递公司 顺达快递", "快递单号 80012345",
                                                          "实付金额 ¥3127.50"};
        QTest::newRow("asking") << QByteArray("1") << QByteArray(R"("kuaidi_gongsi":"","kuaidi_sn":"")")
                                << QByteArray("velmora")
                                << QStringList{"返利方式 不返利", "快递公司", "快递单号", "实付金额 询价中..."};
    }

    void theValuesAreHeardWithTheirFields()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, courier);
        QFETCH(QByteArray, rebate);
        QFETCH(QStringList, names);
        QVERIFY(open(order(status, defaultQuotes(), courier, rebate)));
        DetailBaoXianBigCell *cell = bigCell();
        QVERIFY(cell);
        QStringList heard;
        for (QLabel *value : {cell->FLLabel(), cell->kuaidi(), cell->kuaidiHao(), cell->allMoney()})
            heard << QAccessible::queryAccessibleInterface(value)->text(QAccessible::Name);
        QCOMPARE(heard, names);
    }

    // An order without quotes shows nothing yet; an unreadable reload keeps what was shown.
    void emptyAndUnreadableReplies()
    {
        // An empty quote list gives no rows at all, not even the car row or the status row.
        QVERIFY(open(order("1", "[]")));
        QCOMPARE(m_detail->tableView()->model()->rowCount(), 0);
        m_app->server().respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(order("2")));
        FinishedReplies finished;
        m_detail->loadData();
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_user_orders_info")) == 1; }));
        // A readable reload fills all seven rows.
        QCOMPARE(m_detail->tableView()->model()->rowCount(), 7);
        // An HTML body, an empty body, and "data" given as an array all keep the seven rows and
        // status 2.
        for (const QByteArray &junk : {QByteArray("<html>"), QByteArray(""), QByteArray(R"({"code":0,"data":[]})")}) {
            m_app->server().respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(junk));
            m_detail->loadData();
            QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_user_orders_info")) >= 2; }));
            QCOMPARE(m_detail->tableView()->model()->rowCount(), 7);
            QCOMPARE(m_detail->order().status(), 2);
        }
    }

    void theStatusButtonLeadsOn_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("next");
        // Statuses 2 and 3 lead to payment and status 5 leads to the photo screen. The next screen
        // gets the order id "9001".
        QTest::newRow("2 pays") << QByteArray("2") << "PayBaoXianVC";
        QTest::newRow("3 pays") << QByteArray("3") << "PayBaoXianVC";
        QTest::newRow("5 opens the photos") << QByteArray("5") << "PostImageVC";
    }

    void theStatusButtonLeadsOn()
    {
        QFETCH(QByteArray, status);
        QFETCH(QString, next);
        QVERIFY(open(order(status)));
        m_app->click(bigCell()->goToPayButton());
        // The push may come after the click returns, so the check retries.
        QTRY_COMPARE(m_app->topScreen()->objectName(), next);
        // The next screen hides the tab bar when pushed.
        QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
        if (auto *pay = m_app->top<PayBaoXianVC>())
            QCOMPARE(pay->bookid(), QStringLiteral("9001"));
        if (auto *photos = m_app->top<PostImageVC>())
            QCOMPARE(photos->idStr(), QStringLiteral("9001"));
    }

    // The status row is one button: Enter and Space on the row, and assistive technology's
    // press on it, press that button, as a tap on it does; a disabled one does nothing. The row
    // is named by the button and the amount beside "实付金额".
    void theStatusRowByKeyboardAndByName_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("press");   // "enter", "space" or "accessible"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        // The row's name is the button title, then "实付金额", then the amount, joined by spaces.
        QTest::newRow("2, Enter") << QByteArray("2") << "enter" << "立即支付 实付金额 ¥3127.50" << "PayBaoXianVC";
        QTest::newRow("2, Space") << QByteArray("2") << "space" << "立即支付 实付金额 ¥3127.50" << "PayBaoXianVC";
        QTest::newRow("3, assistive technology") << QByteArray("3") << "accessible" << "立即支付 实付金额 ¥3127.50"
                                                 << "PayBaoXianVC";
        QTest::newRow("5, Enter") << QByteArray("5") << "enter" << "支付成功,请上传照片 实付金额 ¥3127.50" << "PostImageVC";
        // Statuses 1 and 6 disable the button, so the press leaves the detail on top.
        QTest::newRow("1, Enter does nothing") << QByteArray("1") << "enter" << "正在询价 实付金额 询价中..." << "DetailBaoXian";
        QTest::newRow("6, assistive technology does nothing") << QByteArray("6") << "accessible"
                                                              << "已上传照片 实付金额 ¥3127.50" << "DetailBaoXian";
    }

    void theStatusRowByKeyboardAndByName()
    {
        QFETCH(QByteArray, status);
        QFETCH(QString, press);
        QFETCH(QString, name);
        QFETCH(QString, next);
        QVERIFY(open(order(status)));
        // The window must be active for the key events to reach the table.
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        TableView *table = m_detail->tableView();
        const int last = table->model()->rowCount() - 1;
        QVERIFY(bigCell());
        QAccessibleInterface *row = table->accessibleRow(last);
        QVERIFY(row);
        // The assistive name of the status row, read from the row itself.
        QCOMPARE(row->text(QAccessible::Name), name);
        // Presses the status row by Enter, by Space or by its accessible press action, as the data
        // row says.
        QVERIFY(AppHarness::pressRow(table, last, press));
        QTRY_COMPARE(m_app->topScreen()->objectName(), next);
    }

    // A screen takes no key pressed before it came: the Enter that pressed "立即支付" and
    // brought the payment screen, held down, or pressed again at once, types no line break
    // into the address that screen puts the keyboard in. What the person types there next
    // is taken.
    void theEnterThatPaysTypesNothingOnThePaymentScreen_data()
    {
        QTest::addColumn<QString>("second");
        QTest::newRow("held") << "held";
        QTest::newRow("pressed again 0.3 s later") << "again";
    }

    void theEnterThatPaysTypesNothingOnThePaymentScreen()
    {
        QFETCH(QString, second);
        QVERIFY(open(order("2")));
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        QWidget *window = m_app->window();
        TableView *table = m_detail->tableView();
        table->setFocus(Qt::TabFocusReason);
        // End brings the table to its last row, the status row, so the next Return presses its
        // button.
        m_app->pressKey(Qt::Key_End);
        // Key times are given explicitly from this start value, so the gaps between presses are
        // exact and do not depend on the test's speed.
        const quint64 start = 200000;
        AppHarness::keyAt(window, QEvent::KeyPress, Qt::Key_Return, start);
        // The first Return pushes the payment screen, which puts the focus in its address field.
        QTRY_VERIFY(m_app->top<PayBaoXianVC>());
        auto *pay = m_app->top<PayBaoXianVC>();
        QTRY_VERIFY(pay->tableView()->addrField() && pay->tableView()->addrField()->hasFocus());
        QPlainTextEdit *address = pay->tableView()->addrField();
        // The "held" row sends presses at 500, 530 and 560 after the first, then one release at
        // 600. The "again" row releases at 80 and presses again at 300.
        if (second == QLatin1String("held")) {
            for (const quint64 at : {start + 500, start + 530, start + 560})
                AppHarness::keyAt(window, QEvent::KeyPress, Qt::Key_Return, at, true);
            AppHarness::keyAt(window, QEvent::KeyRelease, Qt::Key_Return, start + 600);
        } else {
            AppHarness::keyAt(window, QEvent::KeyRelease, Qt::Key_Return, start + 80);
            AppHarness::keyAt(window, QEvent::KeyPress, Qt::Key_Return, start + 300);
            AppHarness::keyAt(window, QEvent::KeyRelease, Qt::Key_Return, start + 380);
        }
        // None of those Returns reached the address field.
        QCOMPARE(address->toPlainText(), QString());
        // Keys sent two seconds later are typed: 'a' and Return give "a\n", and the payment screen
        // stays on top.
        AppHarness::keyAt(window, QEvent::KeyPress, Qt::Key_A, start + 2000);
        AppHarness::keyAt(window, QEvent::KeyRelease, Qt::Key_A, start + 2080);
        AppHarness::keyAt(window, QEvent::KeyPress, Qt::Key_Return, start + 2200);
        AppHarness::keyAt(window, QEvent::KeyRelease, Qt::Key_Return, start + 2280);
        QCOMPARE(address->toPlainText(), QStringLiteral("a\n"));
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(pay));
    }

    // "listStatusChange" reloads the order and the list behind it, while the detail is shown.
    void reloadsOnListStatusChangeWhileShown()
    {
        QVERIFY(open(order("2")));
        m_app->server().respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(order("5")));
        FinishedReplies finished;
        NotificationCenter::defaultCenter().post(QStringLiteral("listStatusChange"));
        // The block runs as soon as the notification is posted, before the reload's reply.
        QCOMPARE(m_blockRuns, 1);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_user_orders_info")) == 1; }));
        // The reloaded order has status 5, so the button now asks for photos.
        QCOMPARE(bigCell()->goToPayButton()->text(), QStringLiteral("支付成功,请上传照片"));

        // Covered by the photo screen, it waits.
        m_app->click(bigCell()->goToPayButton());
        QTRY_VERIFY(m_app->top<PostImageVC>());
        const int asked = m_app->server().count(QStringLiteral("get_user_orders_info"));
        // Under the photo screen the notification runs no block and sends no request. The 50 ms
        // wait leaves time for a request that must not come.
        NotificationCenter::defaultCenter().post(QStringLiteral("listStatusChange"));
        QCOMPARE(m_blockRuns, 1);
        QTest::qWait(50);
        QCOMPARE(m_app->server().count(QStringLiteral("get_user_orders_info")), asked);
    }
};

QTEST_MAIN(TestOrderDetail)
#include "tst_orderdetail.moc"
