/*
 * Tests the voucher list and the second server's maintenance vouchers through the app harness,
 * each test starting from a freshly launched app with a stored token. init writes the first-run
 * flag, the token and a device id before launch so the screens find them, and open pushes each
 * screen through the login gate over the third tab. The fake server's scripted replies decide what
 * the rows show, and texts reads the same three labels from a BaoYangQuan cell, so both screens
 * are checked the same way.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "orders/BaoYangQuan.h"
#include "orders/BaoYangQuanVC.h"
#include "orders/MyTokeitViewController.h"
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

// The voucher list and the second server's maintenance vouchers: what a voucher row shows,
// paging, and handing a chosen voucher back.
class TestVouchers : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Stored as "username"; the list sends it back as token, the second server as username.
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");

    // Returns the price, carNo and time label texts in that order, or an empty list when the row
    // has no cell or the cell is not a BaoYangQuan.
    static QStringList texts(TableView *table, int row)
    {
        auto *cell = qobject_cast<BaoYangQuan *>(table->cellForRow(row));
        if (!cell)
            return {};
        QStringList shown;
        for (const char *name : {"price", "carNo", "time"})
            shown << cell->findChild<QLabel *>(QLatin1String(name))->text();
        return shown;
    }

    // Selects the third tab first so the screen lands on that tab's stack; returns the pointer it
    // was given so a test can open and keep it in one line.
    template <class Screen> Screen *open(Screen *screen)
    {
        m_app->tabBar()->setSelectedIndex(2);
        LoginGate::push(m_app->topScreen(), screen);
        return screen;
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        // These are set before launch, which reads them at start.
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->setStoredDefault(QStringLiteral("UUID"), QStringLiteral("device-1"));
        m_app->launch();
    }

    void cleanup() { m_app.reset(); }

    // A voucher shows its amount, its plate with its name right after it, and its last day;
    // used and unused vouchers look the same. Pulling up asks the next page.
    void voucherListShowsAndPages()
    {
        // Only the first page is scripted. The string element is not a voucher, so dataArray must
        // end with 2 entries. The second voucher's numeric id and price 15.5 still show, as ¥15.5.
        m_app->server().respondOnce(QStringLiteral("get_djq_list"), ScriptedResponse::ok(R"([
            {"djq_id":"501","djq_name":"新用户保养券","djq_price":"50","car_no":"鲁A12345","djq_youxiaoqi_str":"2027-06-30","is_used":"0"},
            {"djq_id":504,"djq_name":"洗车券","djq_price":15.5,"car_no":"鲁B6K789","djq_youxiaoqi_str":"2026-10-31","is_used":"1"},
            "not a voucher"])"));
        auto *list = open(qobject_cast<MyTokeitViewController *>(Screens::create(QStringLiteral("MyTokeitViewController"))));
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("代金券"));
        QVERIFY(AppHarness::waitFor([list] { return list->tableView()->cellForRow(1); }));
        // The first request asks for page 1, with p before the token.
        QCOMPARE(m_app->server().last(QStringLiteral("get_djq_list")).rawPairs(),
                 (QList<QByteArray>{"p=1", "token=" + m_token.toLatin1()}));
        QCOMPARE(list->dataArray().size(), 2);
        QCOMPARE(texts(list->tableView(), 0),
                 (QStringList{QStringLiteral("¥50"), QStringLiteral("鲁A12345(新用户保养券)"), QStringLiteral("2027-06-30前有效")}));
        QCOMPARE(texts(list->tableView(), 1),
                 (QStringList{QStringLiteral("¥15.5"), QStringLiteral("鲁B6K789(洗车券)"), QStringLiteral("2026-10-31前有效")}));
        QCOMPARE(list->tableView()->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("¥50，鲁A12345(新用户保养券)，2027-06-30前有效"));

        // A tap does nothing.
        QVERIFY(AppHarness::tapRow(list->tableView(), 0));
        QCOMPARE(m_app->topScreen(), list);

        // The second page is empty: the footer tap asks for p=2, the paging moves to page 2, and
        // the list keeps its 2 vouchers.
        m_app->server().respondOnce(QStringLiteral("get_djq_list"), ScriptedResponse::ok("[]"));
        list->tableView()->scrollToBottom();
        QTest::mouseClick(list->tableView()->tableFooterView()->findChild<QPushButton *>(), Qt::LeftButton);
        // Waits for the second request to get_djq_list, not the first one, which has already
        // arrived.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_djq_list"), 2));
        QCOMPARE(m_app->server().last(QStringLiteral("get_djq_list")).formValue(QStringLiteral("p")), QStringLiteral("2"));
        QVERIFY(AppHarness::waitFor([list] { return list->paging().page() == 2; }));
        QCOMPARE(list->dataArray().size(), 2);
    }

    void secondServerVouchers_data()
    {
        QTest::addColumn<bool>("isBlock");
        QTest::newRow("a tap only deselects") << false;
        QTest::newRow("a tap hands the voucher back") << true;
    }

    void secondServerVouchers()
    {
        QFETCH(bool, isBlock);
        m_app->server().respond(QStringLiteral("baoyang_djq"), ScriptedResponse::json(R"([
            {"djq_id":"7","djq_price":"30","expired_time":"2027-01-31","car_no":"鲁A12345"}])"));
        // Gathers every voucher the block receives, so a tap can be checked to hand back exactly
        // one.
        QList<QJsonObject> handed;
        auto *screen = new BaoYangQuanVC;
        screen->setIsBlock(isBlock);
        if (isBlock)
            screen->setBlock([&handed](const QJsonObject &voucher) { handed << voucher; });
        open(screen);
        QCOMPARE(screen->title(), QStringLiteral("保养代金券"));
        QVERIFY(AppHarness::waitFor([screen] { return screen->tableView()->cellForRow(0); }));
        const RecordedRequest request = m_app->server().last(QStringLiteral("baoyang_djq"));
        // The second server is reached by path and method query, with the stored token sent as
        // username and the stored UUID as uuid.
        QCOMPARE(request.target, QByteArray("/API2/baoyang_djq.php?method=get_djq_list"));
        QCOMPARE(request.rawPairs(), (QList<QByteArray>{"username=" + m_token.toLatin1(), "uuid=device-1"}));
        QCOMPARE(texts(screen->tableView(), 0),
                 (QStringList{QStringLiteral("¥30"), QStringLiteral("鲁A12345"), QStringLiteral("2027-01-31前有效")}));

        QVERIFY(AppHarness::tapRow(screen->tableView(), 0));
        if (!isBlock) {
            QCOMPARE(m_app->topScreen(), screen);
            return;
        }
        QCOMPARE(handed.size(), 1);
        QCOMPARE(handed.first().value(QLatin1String("djq_id")).toString(), QStringLiteral("7"));
        // After handing the voucher back, the stack pops to its root, leaving a single controller.
        QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == 1; }));
    }

    // isBlock without a block (nothing to hand the voucher to) does not call an empty action.
    void noBlockIsNeverCalled()
    {
        // A voucher with only a price is enough to give a row to tap.
        m_app->server().respond(QStringLiteral("baoyang_djq"), ScriptedResponse::json(R"([{"djq_price":"30"}])"));
        auto *screen = new BaoYangQuanVC;
        screen->setIsBlock(true);
        open(screen);
        QVERIFY(AppHarness::waitFor([screen] { return screen->tableView()->cellForRow(0); }));
        QVERIFY(AppHarness::tapRow(screen->tableView(), 0));
        QCOMPARE(m_app->topScreen(), screen);
    }

    // A reply that is not an array leaves the list as it is.
    void secondServerReplyNotAList()
    {
        // The array sits inside an object under data, so the reply as a whole is not an array.
        m_app->server().respond(QStringLiteral("baoyang_djq"), ScriptedResponse::json(R"({"code":0,"data":[{"djq_price":"1"}]})"));
        auto *screen = open(new BaoYangQuanVC);
        FinishedReplies finished;
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("baoyang_djq")) == 1; }));
        // Lets any handling queued after the finished reply run before the list size is checked.
        QCoreApplication::processEvents();
        QCOMPARE(screen->dataArray().size(), 0);
    }
};

QTEST_MAIN(TestVouchers)
#include "tst_vouchers.moc"
