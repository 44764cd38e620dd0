/*
 * Tests the maintenance order detail screen and the comment screen against a harness that launches
 * the app with a stored token, answers each endpoint with scripted replies and records every
 * request. Most tests open a detail through openDetail, which scripts the order reply, creates the
 * screen with a booking id, a time and a block that counts its runs, and pushes it through
 * LoginGate. loaded then waits for the request and a filled money label. Tests reload by posting
 * ListStatusChange, tap rows or click buttons, and check the screens pushed, the request pairs,
 * the alerts and m_blockRuns. init builds a new harness before each test and cleanup destroys it.
 */
#include "support/AppHarness.h"
#include "orders/OrderSteps.h"

#include "orders/DetailBaoYangList.h"
#include "orders/DetailBaoYangRows.h"
#include "orders/ListCarCell.h"
#include "orders/ListDefaultCell.h"
#include "orders/ListNumberCell.h"
#include "orders/PingLunViewController.h"
#include "orders/RatingControl.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/AppDelegate.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
// A "get_user_orders_info" reply of a maintenance order at this status ("" leaves it out).
QByteArray orderReply(const QByteArray &status, const QByteArray &more = QByteArray())
{
    // The text in more is spliced in raw after the fixed fields, so when it is not empty it must
    // end with a comma, as every caller's does; a key it repeats appears twice in the object.
    QByteArray data = R"({"order_sn":"VM9","baoyang_status_str":"状态文字","shifu_price":"168.00",
        "licheng_pic":"http://pics/1.png","wuliao_pic":"http://pics/2.png",)" + more;
    // Status bytes go in unquoted: "6" becomes a JSON number and "\"6\"" a JSON string, which lets
    // the data rows check both forms; an empty status drops the key for the "absent" row.
    if (!status.isEmpty())
        data += R"("baoyang_status":)" + status + ",";
    // shop_info closes the data object, so it has to come last, with no comma after it.
    data += R"("shop_info":{"shop_id":"2003","shop_name":"顺达"}})";
    // Example: orderReply("7") yields
    // {"code":0,"msg":"","data":{...,"baoyang_status":7,"shop_info":{...}}}.
    return R"({"code":0,"msg":"","data":)" + data + "}";
}
} // namespace

// The maintenance order detail and the comment screen: the rows and the merge of the reply's
// parts, the button and the photo row at every status and what each button does, reloads,
// and the comment in both of its modes.
class TestOrderDetail : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Stored as the "username" default before launch; the tests expect this same value to be sent
    // as the token= pair, and toLatin1 is exact because it is plain hex.
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");
    // Counts runs of the block handed to a screen, and init resets it, so each test's expected
    // counts start from zero.
    int m_blockRuns = 0;

    // respond, not respondOnce, so every later order request gets this reply until a test scripts
    // another; bookid 9001 is expected back as order_id=9001.
    DetailBaoYangList *openDetail(const QByteArray &reply)
    {
        m_app->server().respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(reply));
        auto *detail = qobject_cast<DetailBaoYangList *>(Screens::create(
            QStringLiteral("DetailBaoYangList"),
            {{QStringLiteral("bookid"), QStringLiteral("9001")},
             {QStringLiteral("time"), QStringLiteral("2026-12-14 09:30")},
             {QStringLiteral("block"), QVariant::fromValue(ScreenBlock([this] { ++m_blockRuns; }))}}));
        // The detail goes on top of whatever screen is current, which after init is the screen of
        // tab 2.
        LoginGate::push(m_app->topScreen(), detail);
        return detail;
    }

    // count is the total of order requests to wait for, so a reload passes 2; the label test holds
    // because the screen fills allMoneyLabel from the reply with two leading spaces, so it is
    // non-empty at every status.
    bool loaded(DetailBaoYangList *detail, int count = 1)
    {
        return m_app->server().waitForRequest(QStringLiteral("get_user_orders_info"), count)
               && AppHarness::waitFor([detail] { return !detail->allMoneyLabel()->text().isEmpty(); });
    }

    // Scrolls the row into view before asking the table for its cell; qobject_cast gives null for
    // a cell of another type, which callers check.
    ListDefaultCell *rowCell(DetailBaoYangList *detail, int row)
    {
        detail->tableView()->scrollTo(detail->tableView()->model()->index(row, 0));
        return qobject_cast<ListDefaultCell *>(detail->tableView()->cellForRow(row));
    }

private slots:
    void init()
    {
        m_blockRuns = 0;
        m_app = std::make_unique<AppHarness>();
        // Both defaults are set before launch() so that the launched app sees them from its start.
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->launch();
        // Tab 2 is selected so that topScreen() is that tab's screen when tests push onto it.
        m_app->tabBar()->setSelectedIndex(2);
    }

    void cleanup() { m_app.reset(); }

    // The order is made of "data" and then its car, voucher, package, booking and shop
    // objects, a later key winning; a voucher that is not there shows "-¥ 0".
    void rowsMergeTheReplyParts()
    {
        // Conflicting keys test the merge order: shop_name appears in data, car_info and
        // shop_info, and the mileage in data (100) and in order_goods_baoyang_info (35200); the
        // expected texts below show which value wins.
        DetailBaoYangList *detail = openDetail(R"({"code":0,"data":{
            "order_sn":"VM20261214100001","shop_name":"旧名","xingshi_licheng":"100","baoyang_status":"2",
            "baoyang_status_str":"已支付，待到店保养","shifu_price":"258.00","car_logo":"brand_dazhong",
            "car_info":{"car_no":"鲁A12345","car_name":"大众 朗逸","shop_name":"车里的名"},
            "djq_info":{},
            "jiyou_info":{"jiyou_name":"标准保养","jiyou_price":"258.00"},
            "order_goods_baoyang_info":{"xingshi_licheng":"35200"},
            "shop_info":{"shop_id":"2001","shop_name":"岚舟养车丰台养护中心"}}})");
        QVERIFY(loaded(detail));
        QCOMPARE(detail->title(), QStringLiteral("订单详情"));
        const RecordedRequest request = m_app->server().last(QStringLiteral("get_user_orders_info"));
        // The order id comes first, then the token, as raw pairs.
        QCOMPARE(request.rawPairs(), (QList<QByteArray>{"order_id=9001", "token=" + m_token.toLatin1()}));

        // Waits for the car row's cell to exist before the other rows are read.
        QVERIFY(AppHarness::waitFor([detail] { return detail->tableView()->cellForRow(DetailBaoYangRows::Car); }));
        auto *number = qobject_cast<ListNumberCell *>(detail->tableView()->cellForRow(DetailBaoYangRows::Number));
        QVERIFY(number);
        QCOMPARE(number->numberLabel()->text(), QStringLiteral("VM20261214100001"));
        QCOMPARE(number->timeLabel()->text(), QStringLiteral("2026-12-14 09:30"));
        // shop_info's name wins over both data's "旧名" and car_info's "车里的名".
        QCOMPARE(rowCell(detail, DetailBaoYangRows::Shop)->nameLabel()->text(), QStringLiteral("岚舟养车丰台养护中心"));
        QVERIFY(rowCell(detail, DetailBaoYangRows::Shop)->hasDisclosure());
        auto *car = qobject_cast<ListCarCell *>(detail->tableView()->cellForRow(DetailBaoYangRows::Car));
        QVERIFY(car);
        QCOMPARE(car->carNoLabel()->text(), QStringLiteral("鲁A12345"));
        QCOMPARE(car->cartypeLabel()->text(), QStringLiteral("大众 朗逸"));
        // The mileage shown is 35200 from the goods part, not data's 100, and gets the "行驶里程:"
        // prefix and "公里" suffix.
        QCOMPARE(car->kmLabel()->text(), QStringLiteral("行驶里程:35200公里"));
        QVERIFY(!car->carImage()->pixmap().isNull());

        // Each money row pairs its name and its value; djq_info is an empty object, so the voucher
        // row shows "-¥ 0".
        const QList<QPair<int, QStringList>> money{
            {DetailBaoYangRows::Package, {QStringLiteral("套餐:标准保养"), QStringLiteral("¥ 258.00")}},
            {DetailBaoYangRows::Voucher, {QStringLiteral("代金券"), QStringLiteral("-¥ 0")}},
            {DetailBaoYangRows::Paid, {QStringLiteral("实付"), QStringLiteral("¥ 258.00")}},
        };
        for (const auto &[row, texts] : money) {
            ListDefaultCell *cell = rowCell(detail, row);
            QVERIFY(cell);
            QCOMPARE((QStringList{cell->nameLabel()->text(), cell->infoLabel()->text()}), texts);
            QVERIFY(!cell->hasDisclosure());
        }
        QCOMPARE(detail->allMoneyLabel()->text(), QStringLiteral("  已支付，待到店保养"));

        // The shop row opens the shop's page.
        QVERIFY(AppHarness::tapRow(detail->tableView(), DetailBaoYangRows::Shop));
        // The shop row pushes the shop's page with shop_info's shop_id as idStr.
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("DetailCareViewController"));
        QCOMPARE(m_app->topScreen()->property("idStr").toString(), QStringLiteral("2001"));
    }

    // Each reply is laid over the order shown: a key the newer reply leaves out keeps the
    // older one's value, a key it has replaces it; a reply without an order leaves the order
    // shown.
    void repliesAreMerged()
    {
        // The first reply sets a 50 voucher and car 鲁A1 at status 6.
        DetailBaoYangList *detail = openDetail(orderReply("6", R"("djq_info":{"djq_price":"50"},"car_info":{"car_no":"鲁A1"},)"));
        QVERIFY(loaded(detail));
        QCOMPARE(detail->model().djq_price, QStringLiteral("50"));
        // The second reply leaves djq_info out and changes car_no, so after it the voucher must
        // still be 50 while the car number is 鲁A2.
        m_app->server().respondOnce(QStringLiteral("get_user_orders_info"),
                                    ScriptedResponse::json(orderReply("7", R"("car_info":{"car_no":"鲁A2"},)")));
        // Posting this notification makes the visible detail ask for the order again.
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        QVERIFY(AppHarness::waitFor([detail] { return detail->model().status() == 7; }));
        QCOMPARE(detail->model().djq_price, QStringLiteral("50"));
        QCOMPARE(detail->model().car_no, QStringLiteral("鲁A2"));
        ListDefaultCell *voucher = rowCell(detail, DetailBaoYangRows::Voucher);
        QVERIFY(voucher);
        QCOMPARE(voucher->infoLabel()->text(), QStringLiteral("-¥ 50"));

        // A refusal with data "" has no order in it, so the order shown must stay at status 7.
        m_app->server().respondOnce(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(R"({"code":1,"msg":"x","data":""})"));
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        // This is the third order request in total; since nothing on screen changes, the short
        // wait lets the reply be handled before the checks.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_info"), 3));
        QTest::qWait(50);
        QCOMPARE(detail->model().status(), 7);
        QCOMPARE(detail->tiJiaoButton()->text(), QStringLiteral("评论"));
    }

    // A status this app does not know leaves the button's title as it was and disables it.
    void anUnknownStatusKeepsTheTitle()
    {
        DetailBaoYangList *detail = openDetail(orderReply("7"));
        QVERIFY(loaded(detail));
        QCOMPARE(detail->tiJiaoButton()->text(), QStringLiteral("评论"));
        m_app->server().respondOnce(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(orderReply("12")));
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        QVERIFY(AppHarness::waitFor([detail] { return detail->model().status() == 12; }));
        QCOMPARE(detail->tiJiaoButton()->text(), QStringLiteral("评论"));
        // Status 12 falls outside the known table, so the title stays "评论" from status 7 and the
        // button is disabled.
        QVERIFY(!detail->tiJiaoButton()->isEnabled());
        m_app->click(detail->tiJiaoButton());
        // Clicking a disabled button pushes nothing, so the detail is still on top.
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(detail));
    }

    // The bottom button and the photo row at each status.
    void buttonAndPhotoRowPerStatus_data()
    {
        // Each row gives the status bytes to splice into the reply, the expected button title and
        // enabled state, and whether the photo row offers photos.
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("photos");
        QTest::newRow("1") << QByteArray("1") << "立即支付" << true << false;
        // A quoted "2" checks that a string status is read like a number; statuses 2 to 4 title
        // the button with two spaces and status 5 with one.
        QTest::newRow("2") << QByteArray("\"2\"") << "  " << false << false;
        QTest::newRow("3") << QByteArray("3") << "  " << false << false;
        QTest::newRow("4") << QByteArray("4") << "  " << false << false;
        QTest::newRow("5") << QByteArray("5") << " " << false << false;
        QTest::newRow("6") << QByteArray("\"6\"") << "确认照片" << true << true;
        QTest::newRow("7") << QByteArray("7") << "评论" << true << true;
        QTest::newRow("8") << QByteArray("8") << "已完成" << false << true;
        // 0, 9 and an absent status all leave the title empty and disabled, yet 9 still shows
        // photos, like 6 to 8.
        QTest::newRow("0") << QByteArray("0") << "" << false << false;
        QTest::newRow("9") << QByteArray("9") << "" << false << true;
        QTest::newRow("absent") << QByteArray() << "" << false << false;
    }

    void buttonAndPhotoRowPerStatus()
    {
        QFETCH(QByteArray, status);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        QFETCH(bool, photos);
        DetailBaoYangList *detail = openDetail(orderReply(status));
        QVERIFY(loaded(detail));
        QCOMPARE(detail->tiJiaoButton()->text(), title);
        QCOMPARE(detail->tiJiaoButton()->isEnabled(), enabled);
        // The money label keeps its two-space prefix at every status.
        QVERIFY(detail->allMoneyLabel()->text().startsWith(QStringLiteral("  ")));
        ListDefaultCell *photoRow = rowCell(detail, DetailBaoYangRows::PhotosRow);
        QVERIFY(photoRow);
        QCOMPARE(photoRow->nameLabel()->text(), photos ? QStringLiteral("商户已上传照片") : QStringLiteral("商户未上传照片"));
        QCOMPARE(photoRow->infoLabel()->text(), photos ? QStringLiteral("查看") : QString());
        QCOMPARE(photoRow->hasDisclosure(), photos);

        // The photo row is tapped at every status; without photos it must push nothing.
        QVERIFY(AppHarness::tapRow(detail->tableView(), DetailBaoYangRows::PhotosRow));
        if (!photos) {
            QCOMPARE(m_app->topScreen(), detail);
            return;
        }
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("ShowImageView"));
        // The viewer gets licheng_pic first, then wuliao_pic.
        QCOMPARE(m_app->topScreen()->property("imageArray").toStringList(),
                 (QStringList{QStringLiteral("http://pics/1.png"), QStringLiteral("http://pics/2.png")}));
    }

    // Only the photos that are there go to the viewer; none at all opens nothing.
    void viewerGetsThePhotosThatAreThere()
    {
        // more repeats wuliao_pic with an empty value after the first one, and the test expects
        // that empty value to count, so only licheng_pic reaches the viewer.
        DetailBaoYangList *detail = openDetail(orderReply("6", R"("wuliao_pic":"",)"));
        QVERIFY(loaded(detail));
        QVERIFY(AppHarness::tapRow(detail->tableView(), DetailBaoYangRows::PhotosRow));
        QCOMPARE(m_app->topScreen()->property("imageArray").toStringList(), QStringList{QStringLiteral("http://pics/1.png")});
    }

    // Status 1 pays through the payment choice, 7 opens the comment for this order.
    void payAndCommentButtons()
    {
        DetailBaoYangList *detail = openDetail(orderReply("1"));
        QVERIFY(loaded(detail));
        m_app->click(detail->tiJiaoButton());
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("PayFixVC"));
        QCOMPARE(m_app->topScreen()->property("orderid").toString(), QStringLiteral("9001"));
        // Pops the payment choice without animation, back to the detail.
        m_app->navigation()->popViewController(false);

        // From here on every order reply is status 7.
        m_app->server().respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(orderReply("7")));
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        QVERIFY(AppHarness::waitFor([detail] { return detail->tiJiaoButton()->text() == QStringLiteral("评论"); }));
        // By now the block has run once; the first load alone did not run it, as confirmPhotos'
        // refusal-free path shows.
        QCOMPARE(m_blockRuns, 1);
        m_app->click(detail->tiJiaoButton());
        auto *comment = m_app->top<PingLunViewController>();
        QVERIFY(comment);
        QCOMPARE(comment->bookid, QStringLiteral("9001"));
        QVERIFY(!comment->isRepairComment());

        // While covered, the detail does not follow "listStatusChange".
        const int asked = m_app->server().count(QStringLiteral("get_user_orders_info"));
        NotificationCenter::defaultCenter().post(AppDelegate::ListStatusChange);
        QTest::qWait(50);
        QCOMPARE(m_app->server().count(QStringLiteral("get_user_orders_info")), asked);
        QCOMPARE(m_blockRuns, 1);

        // A comment taken reloads the order and the list, and comes back to the detail.
        m_app->server().respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(orderReply("8")));
        m_app->server().respond(QStringLiteral("baoyang_pinglun"), ScriptedResponse::ok());
        m_app->click(comment->button());
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == detail; }));
        QVERIFY(AppHarness::waitFor([detail] { return detail->tiJiaoButton()->text() == QStringLiteral("已完成"); }));
        // The second block run comes from the comment being taken.
        QCOMPARE(m_blockRuns, 2);
    }

    // "确认照片" sends "confirm_pic" and waits for its answer. Only "code" 0 says the photos were
    // confirmed; any other answer that parses (one without a "code" too) is shown, and then,
    // as after a confirmation, the order and the list are asked again. An answer that does not
    // parse is shown and changes nothing.
    void confirmPhotos_data()
    {
        QTest::addColumn<ScriptedResponse>("answer");
        QTest::addColumn<bool>("reloads");
        QTest::addColumn<QString>("message");   // none: no alert
        // Each row gives the confirm_pic reply, whether the order is asked for again, and the
        // alert text expected.
        QTest::newRow("taken") << ScriptedResponse::ok() << true << QString();
        QTest::newRow("refused") << ScriptedResponse::json(R"({"code":1,"msg":"商户还未上传照片，暂不能确认","data":""})")
                                 << true << "商户还未上传照片，暂不能确认";
        QTest::newRow("no code") << ScriptedResponse::json("{}") << true << "服务器返回异常，请稍后重试";
        // A reply that is not JSON is shown with the generic message and no reload.
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>") << false << "服务器返回异常，请稍后重试";
    }

    void confirmPhotos()
    {
        QFETCH(ScriptedResponse, answer);
        QFETCH(bool, reloads);
        QFETCH(QString, message);
        DetailBaoYangList *detail = openDetail(orderReply("6"));
        QVERIFY(loaded(detail));
        m_app->server().respond(QStringLiteral("confirm_pic"), answer);
        // hold keeps the confirm_pic answer back until release, so the button's state while
        // waiting can be checked.
        m_app->server().hold(QStringLiteral("confirm_pic"));
        m_app->click(detail->tiJiaoButton());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("confirm_pic")));
        QCOMPARE(m_app->server().last(QStringLiteral("confirm_pic")).rawPairs(),
                 (QList<QByteArray>{"order_id=9001", "token=" + m_token.toLatin1()}));
        // While the answer is pending the button is disabled, so the second click must send
        // nothing; count 1 below proves it.
        QVERIFY(!detail->tiJiaoButton()->isEnabled());
        m_app->click(detail->tiJiaoButton());
        m_app->server().release(QStringLiteral("confirm_pic"));

        // An empty message is the success row: a reload follows at once and no alert appears.
        if (message.isEmpty()) {
            QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_info"), 2));
            QVERIFY(!m_app->alert());
        } else {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), message);
            m_app->tapAlert(QStringLiteral("确定"));
            if (reloads)
                QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_user_orders_info"), 2));
            else
                QTest::qWait(50);
            // After any shown answer the button is enabled again.
            QVERIFY(detail->tiJiaoButton()->isEnabled());
        }
        // Example: "refused" reloads once, giving one block run and two order requests in total,
        // the first load plus the reload; "not JSON" gives 0 and 1.
        QCOMPARE(m_blockRuns, reloads ? 1 : 0);
        QCOMPARE(m_app->server().count(QStringLiteral("get_user_orders_info")), reloads ? 2 : 1);
        QCOMPARE(m_app->server().count(QStringLiteral("confirm_pic")), 1);
    }

    // The comment's rating (5 until a star is tapped, then the last one tapped) and its text go
    // on the wire as they are, under the order of its mode; each mode returns its own way.
    void commentInBothModes_data()
    {
        // Each row gives the mode, the stars tapped in order, the text typed and the pinglun_star
        // value expected on the wire.
        QTest::addColumn<bool>("repair");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("star");
        QTest::newRow("maintenance, no tap") << false << QList<int>{} << "很好" << "5";
        // Tapping the third star then the first leaves rating 1, and an empty text is still sent
        // as an empty pinglun.
        QTest::newRow("maintenance, third then first, empty text") << false << QList<int>{3, 1} << "" << "1";
        // The text with " & " checks that the form carries it unchanged after decoding.
        QTest::newRow("repair, four stars") << true << QList<int>{4} << "修得快 & 好" << "4";
    }

    void commentInBothModes()
    {
        QFETCH(bool, repair);
        QFETCH(QList<int>, taps);
        QFETCH(QString, text);
        QFETCH(QString, star);
        // A plain screen goes under the comment so that the maintenance mode's return to it can be
        // seen.
        auto *below = new ViewController;
        LoginGate::push(m_app->topScreen(), below);
        Screens::Inputs inputs;
        // The repair mode takes shopid and orderid; the maintenance mode takes bookid and the
        // counting block.
        if (repair)
            inputs = {{QStringLiteral("shopid"), QStringLiteral("2007")}, {QStringLiteral("orderid"), QStringLiteral("5037")}};
        else
            inputs = {{QStringLiteral("bookid"), QStringLiteral("9001")},
                      {QStringLiteral("block"), QVariant::fromValue(ScreenBlock([this] { ++m_blockRuns; }))}};
        auto *comment = qobject_cast<PingLunViewController *>(Screens::create(QStringLiteral("PingLunViewController"), inputs));
        LoginGate::push(below, comment);
        QCOMPARE(comment->title(), QStringLiteral("评论"));
        // Opening the screen puts the keyboard focus in its text view.
        QVERIFY(AppHarness::waitFor([comment] { return comment->focusWidget() == comment->textView(); }));
        // The rating starts at "5" before any star is tapped.
        QCOMPARE(comment->scrol(), QStringLiteral("5"));
        RatingControl *stars = comment->rating();
        for (int number : taps)
            AppHarness::clickAt(m_app->window(), stars->mapTo(m_app->window(), stars->starRect(number).center()));
        QCOMPARE(stars->rating(), star.toInt());
        // typeText sends the Chinese parts as input-method commits and the rest key by key.
        OrderSteps::typeText(comment->textView(), text);

        // Refused, or answered without a "code": the message is shown, the screen and the
        // text stay.
        const QList<QPair<QByteArray, QString>> refusals{
            {R"({"code":1,"msg":"该订单暂不能评论","data":""})", QStringLiteral("该订单暂不能评论")},
            {"{}", QStringLiteral("服务器返回异常，请稍后重试")},
            {R"({"msg":"评论成功"})", QStringLiteral("服务器返回异常，请稍后重试")}};
        // Each refusal answers one send; its alert is dismissed, and the comment screen and its
        // text must stay.
        for (const auto &[refusal, shown] : refusals) {
            m_app->server().respondOnce(QStringLiteral("baoyang_pinglun"), ScriptedResponse::json(refusal));
            m_app->click(comment->button());
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), shown);
            m_app->tapAlert(QStringLiteral("确定"));
            QCOMPARE(m_app->topScreen(), comment);
            QCOMPARE(comment->textView()->toPlainText(), text);
        }
        const QString orderId = repair ? QStringLiteral("5037") : QStringLiteral("9001");
        // The last refused request shows the fields, in this order, the mode sends: the repair
        // order id or the booking id, the text, the star and the token.
        const RecordedRequest sent = m_app->server().last(QStringLiteral("baoyang_pinglun"));
        QCOMPARE(sent.formPairs(), (QList<QPair<QString, QString>>{{QStringLiteral("order_id"), orderId},
                                                                   {QStringLiteral("pinglun"), text},
                                                                   {QStringLiteral("pinglun_star"), star},
                                                                   {QStringLiteral("token"), m_token}}));
        // No refusal runs the block.
        QCOMPARE(m_blockRuns, 0);

        m_app->server().respond(QStringLiteral("baoyang_pinglun"), ScriptedResponse::ok());
        m_app->click(comment->button());
        // A taken repair comment pops back to the navigation root; a taken maintenance comment
        // pops to the screen below and runs the block once.
        if (repair) {
            QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == 1; }));
        } else {
            QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == below; }));
            QCOMPARE(m_blockRuns, 1);
        }
    }
};

// Creates the application object that the harness's widgets need, then runs every private slot as
// a test.
QTEST_MAIN(TestOrderDetail)
#include "tst_orderdetail.moc"
