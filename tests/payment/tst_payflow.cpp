/*
 * Exercises paying an order end to end against a scripted HTTP server. It covers the pay_info
 * request and its outcomes, the signed Alipay order handed to AlipayClient, the WeChat pay request
 * handed to WeChatBridge, the cashier windows, and the is_pay_success question that a
 * StandInPayingScreen's PayStatusCheck asks when ListStatusChange is posted. Each test builds its
 * own AppHarness through start(), launchPaying() or directly, and cleanup() drops it; start() also
 * pushes the order-5001 screen that m_opener tracks. Replies are held and released to probe the
 * overlay, buttons and focus while a request is open. Clicks and keys are sent to the QWindow, so
 * modal cashiers block them as the window system would.
 */
#include "PaymentSteps.h"

#include "support/AppHarness.h"
#include "support/RequestProbe.h"
#include "support/TabStops.h"

#include "insurance/InsuranceFixtures.h"

#include "app/ReceivedUrls.h"

#include "booking/YuYueWQVC.h"
#include "insurance/DetailBaoXian.h"
#include "orders/DetailBaoYangList.h"
#include "orders/NewVIPViewController.h"
#include "orders/WashList.h"
#include "orders/WashListCell.h"
#include "payment/APViewController.h"
#include "payment/AlipayOrder.h"
#include "payment/AlipaySigner.h"
#include "payment/PayBaoXianVC.h"
#include "payment/PayFixVC.h"
#include "payment/PayMethodTable.h"
#include "payment/PaymentRequest.h"
#include "payment/WXPayViewController.h"
#include "platform/AlertController.h"
#include "platform/AlipayClient.h"
#include "platform/ApplicationLifecycle.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PhotoPicker.h"
#include "platform/ProgressHUD.h"
#include "platform/RsaKey.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/WeChatBridge.h"
#include "shell/AppDelegate.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>


namespace {
// Must match the token written out literally in the expected wire pairs of the data rows.
const QString Token = QStringLiteral("token-0123456789ab");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file yields an empty array, so a key built from it is empty instead of
    // stopping the test here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types as a person would: keys for plain characters, an input method's commit for Chinese.
void typeInto(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        // Codes below 0x80 go through keyClicks; anything else is committed by an input-method
        // event, one character at a time. "丰台区一号院 2 号楼" becomes six commits, three key clicks for
        // " 2 ", then two commits.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(field, QString(c));
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(field, &commit);
    }
}

QString fieldValue(const QString &orderString, const QString &name)
{
    // AlipayClient::fields splits the order string into name-value pairs; the first pair with the
    // name wins, and an absent name gives an empty string. Values come back without their quotes,
    // which callers add back to find name="value" in the order.
    for (const auto &field : AlipayClient::fields(orderString))
        if (field.first == name)
            return field.second;
    return QString();
}

// A click and keys as the window system sends them: to a window, which a modal window over it
// keeps from getting them, and there to the control under the point or with the focus.
void clickThroughWindow(QWidget *control)
{
    // Where the control lies once the window is laid out, as a person sees it.
    QCoreApplication::processEvents();
    QWidget *window = control->window();
    // The control's centre is mapped into window coordinates and the click is sent to the QWindow,
    // so a modal window above receives or blocks it as the window system would, unlike a click
    // sent to the widget itself.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control->mapTo(window, control->rect().center()));
}

// The repeats of a key held down, as the window system sends them to the window in front.
void repeatKey(QWindow *window, Qt::Key key, const QString &text, int repeats)
{
    // Every event is a press with the auto-repeat flag set; the caller sends the release
    // separately.
    for (int i = 0; i < repeats; ++i)
        QTest::simulateEvent(window, true, key, Qt::NoModifier, text, true);
}

// Turns literal pairs into the list type rawPairs returns, so QCOMPARE fails on any missing, extra
// or reordered pair.
QList<QByteArray> pairs(std::initializer_list<const char *> list)
{
    QList<QByteArray> result;
    for (const char *pair : list)
        result.append(pair);
    return result;
}
} // namespace

// Paying an order: the requests for the payment data, the hand-over to the Alipay client and
// the WeChat bridge, the window overlay, the payment screens and the completion check.
class TestPayFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Reads null once the screen is deleted; only start() sets it.
    QPointer<StandInPayingScreen> m_opener;

    // Starts the app logged in, with the test signing key, and pushes a stand-in screen that
    // follows the payment of order 5001.
    void start(bool weChatInstalled = false)
    {
        // A fresh harness on each call; cleanup() drops it after every test function and data row.
        m_app = std::make_unique<AppHarness>();
        m_app->setConfig(QStringLiteral("alipay/privateKey"), QFINDTESTDATA("data/test_alipay_private.pem"));
        // Written before launch so the payment screens read it when they are built.
        m_app->setConfig(QStringLiteral("apps/wechat"), weChatInstalled ? QStringLiteral("1") : QStringLiteral("0"));
        // WeChat's cashier posts its payment to this route on the harness's own server, where the
        // tests answer and count /wxpay requests.
        m_app->setConfig(QStringLiteral("wechat/payUrl"), m_app->server().baseUrl() + QStringLiteral("/wxpay"));
        m_app->launchToTabBar();
        // Login is set directly on the shared IsLogin after launch; requests then carry Token as
        // the token or username.
        IsLogin::sharedManager()->isLog = true;
        IsLogin::sharedManager()->username = Token;
        m_opener = new StandInPayingScreen(QStringLiteral("5001"));
        // Pushed without animation so it is on top at once. Its PayStatusCheck follows order 5001
        // and counts paid actions.
        m_app->navigation()->pushViewController(m_opener, false);
    }

    QByteArray alipayReply() const
    {
        // The NOTIFY placeholder in the pay info becomes this server's /notify URL, so the Alipay
        // cashier's notice reaches a route the tests answer. The URL exists only once m_app does,
        // which is why data rows cannot build this reply.
        return PaymentSteps::payInfoReply(PaymentSteps::AlipayPayInfo)
            .replace("NOTIFY", (m_app->server().baseUrl() + QStringLiteral("/notify")).toUtf8());
    }

    template <class Screen> Screen *pushPaymentScreen()
    {
        // Built with no order; callers set the order id right after the push.
        auto *screen = new Screen;
        m_app->navigation()->pushViewController(screen, false);
        return screen;
    }

    QPushButton *cashierButton(QWidget *cashier, const char *name) const
    {
        // Finds the cashier's buttons by object name; a null cashier or an unknown name gives
        // nullptr.
        return cashier ? cashier->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
    }

    // Starts the app logged in, with the test signing key and WeChat installed, and with the
    // home page's requests held back, so that only the payment's requests reach the server.
    void launchPaying()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->setConfig(QStringLiteral("alipay/privateKey"), QFINDTESTDATA("data/test_alipay_private.pem"));
        m_app->setConfig(QStringLiteral("apps/wechat"), QStringLiteral("1"));
        m_app->setConfig(QStringLiteral("wechat/payUrl"), m_app->server().baseUrl() + QStringLiteral("/wxpay"));
        // Unlike start(), the home page's requests are held, WeChat is always installed, and no
        // opener screen is pushed.
        m_app->launchWithHomeHeld();
        IsLogin::sharedManager()->isLog = true;
        IsLogin::sharedManager()->username = Token;
    }

    // Starts the app logged in, in front the detail of insurance order 5003 waiting to be paid.
    // The payments the cashiers take are told to the fake server, which says an order is paid
    // once it was.
    void startOverAnInsuranceDetail()
    {
        launchPaying();
        FakeHttpServer &server = m_app->server();
        // Heap state shared by the handlers, which the server keeps and calls after this function
        // has returned.
        auto paid = std::make_shared<bool>(false);
        // Both cashiers' payment routes mark the order paid and answer "success".
        const auto takePayment = [paid](const RecordedRequest &) {
            *paid = true;
            return ScriptedResponse{200, "success", "text/plain"};
        };
        server.respondWith(QStringLiteral("/notify"), takePayment);
        server.respondWith(QStringLiteral("/wxpay"), takePayment);
        // The status route answers data 2 once a payment has been taken and 1 before, so a
        // question asked before paying never confirms anything.
        server.respondWith(QStringLiteral("is_pay_success"), [paid](const RecordedRequest &) {
            return ScriptedResponse::json(*paid ? R"({"code":0,"data":2})" : R"({"code":0,"data":1})");
        });
        server.respond(QStringLiteral("get_user_orders_info"), ScriptedResponse::json(InsuranceFixtures::order("2")));
        // Made before the push so the wait below can see the detail's single order load finish.
        FinishedReplies finished;
        LoginGate::push(m_app->topScreen(), Screens::create(QStringLiteral("DetailBaoXian"),
                                                            {{QStringLiteral("idStr"), QStringLiteral("5003")}}));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_user_orders_info")) == 1; }));
        // The window must be active, since later clicks and keys go through it.
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
    }

    // The orders "is_pay_success" was asked about, in order.
    QStringList askedOrders() const
    {
        QStringList orders;
        // Collects order_id from each recorded is_pay_success request in order, e.g. two questions
        // about 5001 give {"5001", "5001"}.
        for (const RecordedRequest &request : m_app->server().requestsTo(QStringLiteral("is_pay_success")))
            orders << request.formValue(QStringLiteral("order_id"));
        return orders;
    }

private slots:
    void cleanup()
    {
        m_app.reset();
    }

    void alipayAsksForThePaymentDataAndHandsTheSignedOrderOver_data()
    {
        QTest::addColumn<bool>("insurance");
        QTest::addColumn<QList<QByteArray>>("wire");
        // The plain order sends order_id, pay and token. The insurance row adds addr,
        // percent-encoded on the wire.
        QTest::newRow("order") << false << pairs({"order_id=5001", "pay=alipay", "token=token-0123456789ab"});
        QTest::newRow("insurance with address")
            << true
            << pairs({"addr=%E5%8C%97%E4%BA%AC%E5%B8%82%E4%B8%B0%E5%8F%B0%E5%8C%BA1%E5%8F%B7", "order_id=5001",
                      "pay=alipay", "token=token-0123456789ab"});
    }

    void alipayAsksForThePaymentDataAndHandsTheSignedOrderOver()
    {
        QFETCH(bool, insurance);
        QFETCH(QList<QByteArray>, wire);
        start();
        // The answer is set, then held: the request arrives but its reply waits, so the overlay
        // can be seen while the request is open.
        m_app->server().respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        m_app->server().hold(QStringLiteral("pay_info"));
        if (insurance)
            APViewController::aliPayBaoXianWithOrderid(QStringLiteral("5001"), QStringLiteral("北京市丰台区1号"));
        else
            APViewController::aliPayWithOrderId(QStringLiteral("5001"));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("pay_info")));
        QVERIFY(ProgressHUD::isWindowOverlayShown());
        QCOMPARE(m_app->server().last(QStringLiteral("pay_info")).rawPairs(), wire);
        m_app->server().release(QStringLiteral("pay_info"));

        // Once released, the signed order reaches the Alipay client; QTRY polls until it has
        // exactly one.
        QTRY_COMPARE(AlipayClient::shared().orders().size(), 1);
        // By then the overlay is gone: handing the order over ends the wait.
        QVERIFY(!ProgressHUD::isWindowOverlayShown());
        // The return scheme handed over with the order is the same scheme the app's links use in
        // these tests.
        QCOMPARE(AlipayClient::shared().scheme(), QStringLiteral("velmorayangche"));
        const QString handed = AlipayClient::shared().orders().constFirst();
        // Fields keep the pay info's order, starting with partner and then seller_id, and each
        // value is quoted.
        QVERIFY(handed.startsWith(QStringLiteral("partner=\"2088101568358171\"&seller_id=")));
        QVERIFY(handed.contains(QStringLiteral("&total_fee=\"268.00\"&")));
        // The signature made with the configured private key verifies with the matching test
        // public key.
        QVERIFY(AlipayClient::verifySignature(
            handed, RsaKey::fromPublicPem(readFile(QFINDTESTDATA("data/test_alipay_public.pem")))));
        // The cashier shows what is paid for.
        PaymentCashier *cashier = AlipayClient::shared().cashier();
        QVERIFY(cashier && cashier->isVisible());
        QCOMPARE(cashier->findChild<QLabel *>(QStringLiteral("cashierSubject"))->text(), QStringLiteral("汽车保养"));
        QCOMPARE(cashier->findChild<QLabel *>(QStringLiteral("cashierAmount"))->text(), QStringLiteral("¥268.00"));
        // A timeout of 0 looks for an alert without waiting; none is raised on this path.
        QVERIFY(!m_app->waitForAlert(0));
    }

    void everyOutcomeTakesTheOverlayAway_data()
    {
        QTest::addColumn<ScriptedResponse>("reply");
        QTest::addColumn<bool>("keyConfigured");
        QTest::addColumn<QString>("message");   // the alert shown; empty: none
        QTest::addColumn<bool>("handedOver");
        // A default ScriptedResponse marks rows that the test answers with alipayReply(), since
        // m_app and its server URL do not exist while rows are made. The "no signing key" row
        // sends nothing, so its reply is never used.
        QTest::newRow("payment data") << ScriptedResponse() << true << QString() << true;
        QTest::newRow("failure with its message")
            << ScriptedResponse::json(R"({"code":1,"msg":"订单已支付","data":""})") << true << QStringLiteral("订单已支付") << false;
        // Code 0 with empty data, and each amount below that is not a price, both give
        // InvalidOrderMessage, e.g. "0.001" or "-268.00" in place of "268.00".
        QTest::newRow("code 0 without payment data")
            << ScriptedResponse::json(R"({"code":0,"msg":"","data":{}})") << true << PaymentRequest::InvalidOrderMessage << false;
        // An amount that is no price reaches no cashier, neither as ¥1.00 nor rounded.
        for (const char *fee : {"true", "\"0\"", "\"0.001\"", "\"268.005\"", "\"-268.00\""})
            QTest::addRow("total_fee %s", fee)
                << ScriptedResponse::json(PaymentSteps::payInfoReply(PaymentSteps::AlipayPayInfo).replace("\"268.00\"", fee))
                << true << PaymentRequest::InvalidOrderMessage << false;
        // Removing "code":0, leaves a reply without a code, which is treated as a failure
        // (FailureMessage), not as an invalid order.
        QTest::newRow("no code") << ScriptedResponse::json(PaymentSteps::payInfoReply(PaymentSteps::AlipayPayInfo).replace("\"code\":0,", ""))
                                 << true << PaymentRequest::FailureMessage << false;
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>busy</html>") << true << PaymentRequest::FailureMessage
                                  << false;
        // An HTTP 500 and a dropped connection both show the network message.
        QTest::newRow("server error") << ScriptedResponse::json("{}", 500) << true << QStringLiteral("网络异常，请稍后重试") << false;
        QTest::newRow("connection dropped") << ScriptedResponse::dropped() << true << QStringLiteral("网络异常，请稍后重试")
                                            << false;
        // Without a private key the app refuses before sending anything, with UnavailableMessage.
        QTest::newRow("no signing key") << ScriptedResponse() << false << APViewController::UnavailableMessage << false;
    }

    void everyOutcomeTakesTheOverlayAway()
    {
        QFETCH(ScriptedResponse, reply);
        QFETCH(bool, keyConfigured);
        QFETCH(QString, message);
        QFETCH(bool, handedOver);
        // Built directly instead of through start(): the key may be left out, and no opener or
        // WeChat setting is needed.
        m_app = std::make_unique<AppHarness>();
        if (keyConfigured)
            m_app->setConfig(QStringLiteral("alipay/privateKey"), QFINDTESTDATA("data/test_alipay_private.pem"));
        m_app->launchToTabBar();
        IsLogin::sharedManager()->isLog = true;
        IsLogin::sharedManager()->username = Token;
        // An empty reply that is not dropped is the row marker replaced by alipayReply(). A
        // dropped reply also has an empty body, hence the drop check.
        m_app->server().respond(QStringLiteral("pay_info"), reply.body.isEmpty() && !reply.drop
                                                                ? ScriptedResponse::json(alipayReply())
                                                                : reply);
        bool finished = false;
        // The completion callback runs on every outcome, the refusal without a key included.
        APViewController::aliPayWithOrderId(QStringLiteral("5001"), [&finished] { finished = true; });
        QTRY_VERIFY(finished);
        QVERIFY(!ProgressHUD::isWindowOverlayShown());
        // No payment request is left counted, however it ended.
        QCOMPARE(PaymentRequest::inFlight(), 0);
        QCOMPARE(AlipayClient::shared().orders().size(), handedOver ? 1 : 0);
        // Without a key nothing is asked for an order that could not be signed.
        QCOMPARE(m_app->server().count(QStringLiteral("pay_info")) > 0, keyConfigured);
        if (message.isEmpty()) {
            QVERIFY(!m_app->waitForAlert(0));
        } else {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), message);
        }
    }

    void weChatAsksForThePrepayAndSendsThePayRequest_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<QByteArray>>("wire");
        // operation picks the entry point below. The first two use pay_info with pay=weipay; the
        // last two use their own paths with bookid or orderid, username and uuid.
        QTest::newRow("order") << 0 << QStringLiteral("pay_info") << pairs({"order_id=5001", "pay=weipay", "token=token-0123456789ab"});
        QTest::newRow("insurance")
            << 1 << QStringLiteral("pay_info") << pairs({"addr=%E4%B8%B0%E5%8F%B0%E5%8C%BA%E4%B8%80%E5%8F%B7%E9%99%A2", "order_id=5001", "pay=weipay",
                                                         "token=token-0123456789ab"});
        QTest::newRow("maintenance on the second server")
            << 2 << QStringLiteral("VIPPayWXIOS") << pairs({"bookid=5001", "username=token-0123456789ab", "uuid=device-1"});
        QTest::newRow("wash on the second server")
            << 3 << QStringLiteral("washingPaywxios") << pairs({"orderid=5001", "username=token-0123456789ab", "uuid=device-1"});
    }

    void weChatAsksForThePrepayAndSendsThePayRequest()
    {
        QFETCH(int, operation);
        QFETCH(QString, path);
        QFETCH(QList<QByteArray>, wire);
        start(true);
        // Set after start() so the second-server requests carry uuid=device-1.
        IsLogin::sharedManager()->UUID = QStringLiteral("device-1");
        m_app->server().respond(QStringLiteral("pay_info"),
                                ScriptedResponse::json(PaymentSteps::payInfoReply(PaymentSteps::WeChatPayInfo)));
        // Answers both second-server paths, which wrap the same pay info in a "request" object.
        m_app->server().respond(QStringLiteral("/API2/"), ScriptedResponse::json(QByteArray(R"({"request":)")
                                                                                 + PaymentSteps::WeChatPayInfo + "}"));
        const QString id = QStringLiteral("5001");
        if (operation == 0)
            WXPayViewController::WXPayWeiQiWithBookid(id);
        else if (operation == 1)
            WXPayViewController::WXPayBaoXianWithOrderid(id, QStringLiteral("丰台区一号院"));
        else if (operation == 2)
            WXPayViewController::WXPayCareWithBookid(id);
        else
            WXPayViewController::WXPayWashWithOrderid(id);
        QVERIFY(m_app->server().waitForRequest(path));
        // The pairs are compared in full, so no extra field may be sent.
        QCOMPARE(m_app->server().last(path).rawPairs(), wire);
        QTRY_COMPARE(WeChatBridge::shared().sentRequests().size(), 1);
        // prepayid and timestamp come from the pay info; the timestamp is read as an unsigned
        // number.
        const WeChatPayRequest request = WeChatBridge::shared().sentRequests().constFirst();
        QCOMPARE(request.prepayId, QStringLiteral("wx201"));
        QCOMPARE(request.timeStamp, 1765700000U);
        // The overlay is gone once the request is handed to the bridge, whose cashier is then up.
        QVERIFY(!ProgressHUD::isWindowOverlayShown());
        QVERIFY(WeChatBridge::shared().cashier() && WeChatBridge::shared().cashier()->isVisible());
    }

    void weChatPayResponsesBecomeNotifications_data()
    {
        QTest::addColumn<QString>("ret");
        QTest::addColumn<int>("statusChanges");
        QTest::addColumn<QStringList>("failures");
        // ret 0 posts ListStatusChange once and no WeChat pay notification. -1 and -2 each post
        // WeiXinPayNotification with "fail" and no status change.
        QTest::newRow("paid") << QStringLiteral("0") << 1 << QStringList();
        QTest::newRow("cancelled") << QStringLiteral("-2") << 0 << QStringList{QStringLiteral("fail")};
        QTest::newRow("failed") << QStringLiteral("-1") << 0 << QStringList{QStringLiteral("fail")};
    }

    void weChatPayResponsesBecomeNotifications()
    {
        QFETCH(QString, ret);
        QFETCH(int, statusChanges);
        QFETCH(QStringList, failures);
        start(true);
        // Both observers are registered against this local object; their lambdas write to this
        // function's locals.
        QObject observer;
        int changes = 0;
        QStringList objects;
        NotificationCenter::defaultCenter().addObserver(&observer, AppDelegate::ListStatusChange,
                                                        [&](const QVariant &) { ++changes; });
        NotificationCenter::defaultCenter().addObserver(&observer, AppDelegate::WeiXinPayNotification,
                                                        [&](const QVariant &object) { objects.append(object.toString()); });
        const QUrl url(QStringLiteral("%1://pay/?ret=%2").arg(WeChatBridge::shared().appId(), ret));
        // The counts are read right after, so the notifications must be posted before
        // handleOpenURL returns.
        QVERIFY(m_app->delegate()->handleOpenURL(url));
        QCOMPARE(changes, statusChanges);
        QCOMPARE(objects, failures);
    }

    void theCheckAsksOnlyWhileTheScreenIsShown()
    {
        start();
        auto &center = NotificationCenter::defaultCenter();
        // With the opener on top, the post makes its check ask about order 5001 with the token.
        center.post(PayStatusCheck::ListStatusChange);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("is_pay_success")));
        QCOMPARE(m_app->server().last(QStringLiteral("is_pay_success")).rawPairs(),
                 pairs({"order_id=5001", "token=token-0123456789ab"}));

        // Covered by another screen it does not react; shown again it does.
        m_app->navigation()->pushViewController(new ViewController, false);
        // Under another screen the post is ignored; the count is read after 50 ms.
        center.post(PayStatusCheck::ListStatusChange);
        QTest::qWait(50);
        QCOMPARE(m_app->server().count(QStringLiteral("is_pay_success")), 1);
        // Popping shows the opener again, and the next post asks a second time.
        m_app->navigation()->popViewController(false);
        center.post(PayStatusCheck::ListStatusChange);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("is_pay_success"), 2));

        // Logged out, or without an order, nothing is asked.
        IsLogin::sharedManager()->isLog = false;
        // Being logged out, and then having an empty order id, each stop the question; the count
        // stays at 2.
        center.post(PayStatusCheck::ListStatusChange);
        IsLogin::sharedManager()->isLog = true;
        m_opener->check->setOrderId(QString());
        center.post(PayStatusCheck::ListStatusChange);
        QTest::qWait(50);
        QCOMPARE(m_app->server().count(QStringLiteral("is_pay_success")), 2);
        // Waits for the opener's last request to finish before the test ends.
        QTRY_VERIFY(ProgressHUD::requestsInFlight(m_opener) == 0);
    }

    void thePaidActionRunsOnlyForTwo_data()
    {
        QTest::addColumn<ScriptedResponse>("reply");
        QTest::addColumn<int>("paidActions");
        // The text "2" and the number 2 both count as paid. 1, 3, missing data, 2 inside an object
        // and a non-JSON body do not.
        QTest::newRow("text 2") << ScriptedResponse::json(R"({"code":0,"msg":"","data":"2"})") << 1;
        QTest::newRow("number 2") << ScriptedResponse::json(R"({"code":0,"msg":"","data":2})") << 1;
        QTest::newRow("1") << ScriptedResponse::json(R"({"code":0,"msg":"","data":1})") << 0;
        QTest::newRow("3") << ScriptedResponse::json(R"({"code":0,"msg":"","data":3})") << 0;
        QTest::newRow("no data") << ScriptedResponse::json(R"({"code":0,"msg":""})") << 0;
        QTest::newRow("2 inside an object") << ScriptedResponse::json(R"({"code":0,"data":{"status":2}})") << 0;
        QTest::newRow("not JSON") << ScriptedResponse::json("2") << 0;
        // A dropped connection runs no action.
        QTest::newRow("failure") << ScriptedResponse::dropped() << 0;
        // A reply that refuses with its code confirms nothing, whatever "data" holds.
        QTest::newRow("2 beside a refusing code")
            << ScriptedResponse::json(R"({"code":1,"msg":"订单不存在","data":2})") << 0;
        // A code that is not a number stops the action just as a refusing code does.
        QTest::newRow("2 beside a code that is no number")
            << ScriptedResponse::json(R"({"code":"error","data":"2"})") << 0;
        // Without any code, data 2 on its own is enough.
        QTest::newRow("2 without a code") << ScriptedResponse::json(R"({"data":2})") << 1;
    }

    void thePaidActionRunsOnlyForTwo()
    {
        QFETCH(ScriptedResponse, reply);
        QFETCH(int, paidActions);
        start();
        m_app->server().respond(QStringLiteral("is_pay_success"), reply);
        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("is_pay_success")));
        // Waits until the opener has no request in flight, so the action count is final.
        QTRY_VERIFY(ProgressHUD::requestsInFlight(m_opener) == 0);
        QCOMPARE(m_opener->paidActions, paidActions);
        // A paid action clears the check's order id; every other reply leaves 5001 in place for a
        // later question.
        QCOMPARE(m_opener->check->orderId().isEmpty(), paidActions == 1);
        QVERIFY(!m_app->waitForAlert(0));
    }

    void twoReturnsInARowBringOnePaidAction()
    {
        start();
        m_app->server().respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":2})"));
        // Held so that two questions are open at once.
        m_app->server().hold(QStringLiteral("is_pay_success"));
        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("is_pay_success"), 2));
        m_app->server().release(QStringLiteral("is_pay_success"));
        QTRY_VERIFY(ProgressHUD::requestsInFlight(m_opener) == 0);
        // Both replies say 2, yet the action runs only once.
        QCOMPARE(m_opener->paidActions, 1);
        // The order is forgotten: later returns ask nothing.
        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        // Read after 50 ms: the cleared order makes the third post ask nothing.
        QTest::qWait(50);
        QCOMPARE(m_app->server().count(QStringLiteral("is_pay_success")), 2);
    }

    void aReplyToACoveredScreenIsDropped()
    {
        start();
        m_app->server().respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":2})"));
        m_app->server().hold(QStringLiteral("is_pay_success"));
        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("is_pay_success")));
        // Covered before the reply is released.
        m_app->navigation()->pushViewController(new ViewController, false);
        m_app->server().release(QStringLiteral("is_pay_success"));
        QTRY_VERIFY(ProgressHUD::requestsInFlight(m_opener) == 0);
        // The late reply is dropped: no action runs, and the order id is kept for a later
        // question.
        QCOMPARE(m_opener->paidActions, 0);
        QCOMPARE(m_opener->check->orderId(), QStringLiteral("5001"));
    }

    void theWeChatRowShowsOnlyWhenWeChatIsInstalled_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed") << true;
        QTest::newRow("not installed") << false;
    }

    // Without WeChat its row stays in the table, blank: the pay button keeps its place, and a
    // tap on the blank row chooses nothing.
    void theWeChatRowShowsOnlyWhenWeChatIsInstalled()
    {
        QFETCH(bool, installed);
        start(installed);
        auto *screen = pushPaymentScreen<PayFixVC>();
        screen->setOrderid(QStringLiteral("5001"));
        QCOMPARE(screen->title(), QStringLiteral("选择支付方式"));
        PayMethodListModel *rows = screen->tableView()->rows();
        // In both data rows the table has three rows: Alipay, WeChat (blank when not installed)
        // and the pay button.
        QCOMPARE(rows->rowCount(), 3);
        QCOMPARE(rows->rowOf(PayMethodListModel::MethodRow, PayMethodListModel::WeChatPay), 1);
        QCOMPARE(rows->rowOf(PayMethodListModel::PayButtonRow), 2);
        // Alipay starts chosen, as shown by its check state and detail text.
        QCOMPARE(screen->currentRow(), 0);
        QCOMPARE(rows->index(0).data().toString(), QStringLiteral("支付宝"));
        QCOMPARE(rows->index(0).data(PayMethodListModel::DetailRole).toString(), QStringLiteral("推荐支付宝用户使用"));
        QCOMPARE(rows->index(0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        auto *weChatCell = screen->tableView()->cellForRow(1);
        QVERIFY(weChatCell);
        // The WeChat cell's labels are empty when WeChat is not installed.
        QCOMPARE(weChatCell->findChild<QLabel *>(QStringLiteral("payMethodTitle"))->text(),
                 installed ? QStringLiteral("微信支付") : QString());
        QCOMPARE(weChatCell->findChild<QLabel *>(QStringLiteral("payMethodDetail"))->text(),
                 installed ? QStringLiteral("推荐微信用户使用") : QString());
        // tapRow taps the row itself; without WeChat the choice stays on row 0.
        QVERIFY(AppHarness::tapRow(screen->tableView(), 1));
        QCOMPARE(screen->currentRow(), installed ? 1 : 0);
        // Choosing WeChat unchecks Alipay, and the chosen cell shows a "✓" label.
        QCOMPARE(rows->index(0).data(Qt::CheckStateRole).toInt(), int(installed ? Qt::Unchecked : Qt::Checked));
        QCOMPARE(weChatCell->findChild<QLabel *>(QStringLiteral("payMethodCheck"))->text(),
                 installed ? QStringLiteral("✓") : QString());
        m_app->screenshot(installed ? QStringLiteral("payment_payfix") : QStringLiteral("payment_payfix_no_wechat"));
        // A tap on the button's row outside the button chooses nothing.
        QVERIFY(AppHarness::tapRow(screen->tableView(), rows->rowOf(PayMethodListModel::PayButtonRow)));
        // The choice is unchanged by the tap on the button's row.
        QCOMPARE(screen->currentRow(), installed ? 1 : 0);
    }

    // The insurance payment screen pays through the row the person taps: the WeChat row
    // (while WeChat is installed) asks for WeChat's prepay with the address, any other tap
    // leaves Alipay chosen.
    void theInsuranceMethodIsTheTappedRow_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("tapped");
        QTest::addColumn<QString>("pay");
        // tapped 1 taps only the WeChat row; 0 taps it and then the Alipay row.
        QTest::newRow("WeChat row") << true << 1 << QStringLiteral("weipay");
        QTest::newRow("WeChat row, then Alipay row") << true << 0 << QStringLiteral("alipay");
        QTest::newRow("blank row without WeChat") << false << 1 << QStringLiteral("alipay");
    }

    void theInsuranceMethodIsTheTappedRow()
    {
        QFETCH(bool, installed);
        QFETCH(int, tapped);
        QFETCH(QString, pay);
        start(installed);
        // The reply matches the method expected to be sent.
        m_app->server().respond(QStringLiteral("pay_info"),
                                ScriptedResponse::json(pay == QLatin1String("weipay")
                                                           ? PaymentSteps::payInfoReply(PaymentSteps::WeChatPayInfo)
                                                           : alipayReply()));
        auto *screen = pushPaymentScreen<PayBaoXianVC>();
        screen->setBookid(QStringLiteral("7001"));
        PayMethodTable *table = screen->tableView();
        // The address field takes the focus on its own once the screen opens.
        QTRY_VERIFY(table->addrField() && table->addrField()->hasFocus());
        typeInto(table->addrField(), QStringLiteral("丰台区一号院 2 号楼"));
        const int weChatRow = table->rows()->rowOf(PayMethodListModel::MethodRow, PayMethodListModel::WeChatPay);
        const int alipayRow = table->rows()->rowOf(PayMethodListModel::MethodRow, PayMethodListModel::Alipay);
        // The WeChat row is always tapped first; without WeChat it is blank, and Alipay stays
        // chosen.
        QVERIFY(AppHarness::tapRow(table, weChatRow));
        if (tapped == 0)
            QVERIFY(AppHarness::tapRow(table, alipayRow));
        m_app->click(table->payButton());

        // The pay tap pops the payment screen at once, before any reply, leaving the opener on
        // top.
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(m_opener.data()));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("pay_info")));
        const RecordedRequest request = m_app->server().last(QStringLiteral("pay_info"));
        QCOMPARE(request.formValue(QStringLiteral("pay")), pay);
        // The insurance screen sends its bookid as order_id, with the address exactly as typed,
        // spaces included.
        QCOMPARE(request.formValue(QStringLiteral("order_id")), QStringLiteral("7001"));
        QCOMPARE(request.formValue(QStringLiteral("addr")), QStringLiteral("丰台区一号院 2 号楼"));
        if (pay == QLatin1String("weipay")) {
            // Only the chosen client receives the payment; the other stays untouched.
            QTRY_COMPARE(WeChatBridge::shared().sentRequests().size(), 1);
            QCOMPARE(WeChatBridge::shared().sentRequests().constFirst().prepayId, QStringLiteral("wx201"));
            QCOMPARE(AlipayClient::shared().orders().size(), 0);
        } else {
            QTRY_COMPARE(AlipayClient::shared().orders().size(), 1);
            QCOMPARE(WeChatBridge::shared().sentRequests().size(), 0);
        }
    }

    // The "立即支付" row of both payment screens is the button: Enter and Space on the row and
    // assistive technology's press on it pay, as a tap on the button does.
    void thePayRowIsPressedThroughItsButton_data()
    {
        QTest::addColumn<bool>("insurance");
        QTest::addColumn<QString>("press");   // "enter", "space" or "accessible"
        QTest::newRow("order, Enter") << false << "enter";
        QTest::newRow("order, Space") << false << "space";
        QTest::newRow("order, assistive technology") << false << "accessible";
        QTest::newRow("insurance, Enter") << true << "enter";
        QTest::newRow("insurance, assistive technology") << true << "accessible";
    }

    void thePayRowIsPressedThroughItsButton()
    {
        QFETCH(bool, insurance);
        QFETCH(QString, press);
        start();
        m_app->server().respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        // Both payment screens are handled through their common PayMethodViewController type from
        // here on.
        PayMethodViewController *screen = nullptr;
        if (insurance) {
            auto *pay = pushPaymentScreen<PayBaoXianVC>();
            pay->setBookid(QStringLiteral("7001"));
            // A valid address is typed first on the insurance screen, so the press is not stopped
            // by the address check.
            QTRY_VERIFY(pay->tableView()->addrField() && pay->tableView()->addrField()->hasFocus());
            typeInto(pay->tableView()->addrField(), QStringLiteral("丰台区一号院 2 号楼"));
            screen = pay;
        } else {
            auto *pay = pushPaymentScreen<PayFixVC>();
            pay->setOrderid(QStringLiteral("5001"));
            screen = pay;
        }
        // Key presses reach the row only while the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        PayMethodTable *table = screen->tableView();
        const int payRow = table->rows()->rowOf(PayMethodListModel::PayButtonRow);
        // The pay row is exposed to assistive technology under the name "立即支付".
        QCOMPARE(table->accessibleRow(payRow)->text(QAccessible::Name), QStringLiteral("立即支付"));
        // pressRow sends Enter, Space or the accessible press action to the row, as the data row
        // names.
        QVERIFY(AppHarness::pressRow(table, payRow, press));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("pay_info")));
        QCOMPARE(m_app->server().last(QStringLiteral("pay_info")).formValue(QStringLiteral("order_id")),
                 insurance ? QStringLiteral("7001") : QStringLiteral("5001"));
        // As with a tap on the button, the screen is popped back to the opener.
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(m_opener.data()));
        QTRY_COMPARE(AlipayClient::shared().orders().size(), 1);
    }

    void thePaymentGoesOnAfterTheScreenHasGone()
    {
        start(true);
        m_app->server().respond(QStringLiteral("pay_info"),
                                ScriptedResponse::json(PaymentSteps::payInfoReply(PaymentSteps::WeChatPayInfo)));
        m_app->server().hold(QStringLiteral("pay_info"));
        // QPointers, because the screen and its button may be deleted while the request is held.
        QPointer<PayFixVC> screen = pushPaymentScreen<PayFixVC>();
        screen->setOrderid(QStringLiteral("5001"));
        // Row 1 chooses WeChat, installed by start(true).
        QVERIFY(AppHarness::tapRow(screen->tableView(), 1));
        QPointer<QPushButton> button = screen->tableView()->payButton();
        QVERIFY(button);
        m_app->click(button);
        // The button waits for the request, and the opener is shown again at once.
        QVERIFY(!button || !button->isEnabled());
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(m_opener.data()));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("pay_info")));
        // The request carries the chosen method, although the screen is about to go.
        QCOMPARE(m_app->server().last(QStringLiteral("pay_info")).formValue(QStringLiteral("pay")), QStringLiteral("weipay"));
        // The screen is deleted while the request is still held.
        QTRY_VERIFY(screen.isNull());
        // The overlay belongs to the window, so it stays after the screen is deleted.
        QVERIFY(ProgressHUD::isWindowOverlayShown());
        m_app->server().release(QStringLiteral("pay_info"));
        // The held reply still reaches the bridge, and the overlay goes away with it.
        QTRY_COMPARE(WeChatBridge::shared().sentRequests().size(), 1);
        QVERIFY(!ProgressHUD::isWindowOverlayShown());
    }

    void payingInTheAlipayCashierEndsInOnePaidAction()
    {
        start();
        m_app->server().respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        // The server takes the notice, and is_pay_success answers 2, so the question after paying
        // ends in a paid action.
        m_app->server().respond(QStringLiteral("/notify"), ScriptedResponse{200, "success", "text/plain"});
        m_app->server().respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":2})"));
        auto *screen = pushPaymentScreen<PayFixVC>();
        screen->setOrderid(QStringLiteral("5001"));
        // Captured before the tap, with Alipay chosen by default.
        m_app->screenshot(QStringLiteral("payment_payfix_alipay"));
        m_app->click(screen->tableView()->payButton());
        QTRY_VERIFY(AlipayClient::shared().cashier() != nullptr);
        PaymentCashier *cashier = AlipayClient::shared().cashier();
        QTRY_VERIFY(cashier->isVisible());
        // screenshot() returns the file name to save to; the cashier is a separate window, so it
        // is grabbed on its own.
        cashier->grab().save(m_app->screenshot(QStringLiteral("payment_cashier")));
        // Nothing is asked while the cashier is up.
        QCOMPARE(m_app->server().count(QStringLiteral("is_pay_success")), 0);

        // The cashier's pay button posts the notice to the URL taken from the pay info.
        m_app->click(cashierButton(cashier, "cashierPayButton"));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("/notify")));
        const RecordedRequest notice = m_app->server().last(QStringLiteral("/notify"));
        // A POST carrying the trade number, the amount and TRADE_SUCCESS, plus order_string and
        // its Base64 order_sign, which must verify with the test public key.
        QCOMPARE(notice.method, QByteArray("POST"));
        QCOMPARE(notice.formValue(QStringLiteral("out_trade_no")), QStringLiteral("VM5001"));
        QCOMPARE(notice.formValue(QStringLiteral("total_fee")), QStringLiteral("268.00"));
        QCOMPARE(notice.formValue(QStringLiteral("trade_status")), QStringLiteral("TRADE_SUCCESS"));
        const RsaKey publicKey = RsaKey::fromPublicPem(readFile(QFINDTESTDATA("data/test_alipay_public.pem")));
        QVERIFY(publicKey.verify(notice.formValue(QStringLiteral("order_string")).toUtf8(),
                                 QByteArray::fromBase64(notice.formValue(QStringLiteral("order_sign")).toLatin1())));

        // The cashier closes, the app is in front again and the opener finds the order paid.
        QTRY_VERIFY(AlipayClient::shared().cashier() == nullptr);
        // The return after the cashier asks once and runs one paid action.
        QTRY_COMPARE(m_opener->paidActions, 1);
        QCOMPARE(m_app->server().count(QStringLiteral("is_pay_success")), 1);
    }

    void payingInTheWeChatCashierEndsInOnePaidAction()
    {
        start(true);
        m_app->server().respond(QStringLiteral("pay_info"),
                                ScriptedResponse::json(PaymentSteps::payInfoReply(PaymentSteps::WeChatPayInfo)));
        // /wxpay is the payUrl set in start().
        m_app->server().respond(QStringLiteral("/wxpay"), ScriptedResponse{200, "success", "text/plain"});
        m_app->server().respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":2})"));
        WXPayViewController::WXPayWeiQiWithBookid(QStringLiteral("5001"));
        QTRY_VERIFY(WeChatBridge::shared().cashier() != nullptr);
        m_app->click(cashierButton(WeChatBridge::shared().cashier(), "cashierPayButton"));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("/wxpay")));
        // The WeChat cashier posts the prepay id it was handed.
        QCOMPARE(m_app->server().last(QStringLiteral("/wxpay")).formValue(QStringLiteral("prepayid")), QStringLiteral("wx201"));
        // The return to the foreground and the pay response each ask once; one paid action.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("is_pay_success"), 2));
        // Two questions were asked, yet only one paid action runs.
        QTRY_COMPARE(m_opener->paidActions, 1);
        QTRY_VERIFY(ProgressHUD::requestsInFlight(m_opener) == 0);
        // Read again once both replies are in, so the second answer of 2 has not added a second
        // action.
        QCOMPARE(m_opener->paidActions, 1);
    }

    void aCancelledPaymentReturnsWithoutPaying()
    {
        start();
        m_app->server().respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        // Answering 1 means not paid.
        m_app->server().respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":1})"));
        APViewController::aliPayWithOrderId(QStringLiteral("5001"));
        QTRY_VERIFY(AlipayClient::shared().cashier() != nullptr);
        m_app->click(cashierButton(AlipayClient::shared().cashier(), "cashierCancelButton"));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("is_pay_success")));
        // Cancelling posts no notice, yet the return still asks once.
        QCOMPARE(m_app->server().count(QStringLiteral("/notify")), 0);
        QTRY_VERIFY(ProgressHUD::requestsInFlight(m_opener) == 0);
        QCOMPARE(m_opener->paidActions, 0);
    }

    void aPaymentTheServerDoesNotTakeStaysInTheCashier()
    {
        start();
        m_app->server().respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        // The server answers "fail" to the notice.
        m_app->server().respond(QStringLiteral("/notify"), ScriptedResponse{200, "fail", "text/plain"});
        APViewController::aliPayWithOrderId(QStringLiteral("5001"));
        QTRY_VERIFY(AlipayClient::shared().cashier() != nullptr);
        PaymentCashier *cashier = AlipayClient::shared().cashier();
        QPushButton *pay = cashierButton(cashier, "cashierPayButton");
        m_app->click(pay);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("/notify")));
        // The cashier stays up with its failure message and an enabled pay button, and no status
        // question is asked.
        QTRY_COMPARE(cashier->message(), QStringLiteral("付款失败，请稍后再试"));
        QVERIFY(cashier->isVisible());
        QVERIFY(pay->isEnabled());
        QCOMPARE(m_app->server().count(QStringLiteral("is_pay_success")), 0);
    }

    // The cashier checks the whole signed order with the right key: one signed field changed
    // after signing, another order's signature (of the same length) or a junk one is refused;
    // so is a sound order checked with another key.
    void theCashierRefusesAnOrderThatIsNotTheSignedOne_data()
    {
        QTest::addColumn<QString>("field");     // the field changed after signing; empty: none
        QTest::addColumn<QString>("value");     // its new value
        QTest::addColumn<QString>("signature"); // "own", "other order", "junk" or "other key"
        QTest::addColumn<bool>("refused");
        QTest::newRow("as signed") << QString() << QString() << "own" << false;
        QTest::newRow("total_fee") << "total_fee" << "2.68" << "own" << true;
        QTest::newRow("out_trade_no") << "out_trade_no" << "VM5002" << "own" << true;
        QTest::newRow("notify_url") << "notify_url" << "http://127.0.0.1:1/elsewhere" << "own" << true;
        // show_url comes from APViewController::showUrl, so it is part of the signed text as well.
        QTest::newRow("show_url") << "show_url" << "m.alipay.example" << "own" << true;
        QTest::newRow("another order's signature") << QString() << QString() << "other order" << true;
        QTest::newRow("junk signature") << QString() << QString() << "junk" << true;
        QTest::newRow("checked with another key") << QString() << QString() << "other key" << true;
    }

    void theCashierRefusesAnOrderThatIsNotTheSignedOne()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, signature);
        QFETCH(bool, refused);
        // Holds the other key's file for this test only; the directory is removed when dir is
        // destroyed.
        QTemporaryDir dir;
        QString publicKey = QFINDTESTDATA("data/test_alipay_public.pem");
        if (signature == QLatin1String("other key")) {
            publicKey = dir.filePath(QStringLiteral("other_public.pem"));
            // The QFile is closed at the end of this block, so the key is on disk before the app
            // reads it.
            QFile file(publicKey);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A fresh 1024-bit key pair, of which only the public half is written.
            file.write(RsaKey::generate(1024).publicPem());
        }
        m_app = std::make_unique<AppHarness>();
        m_app->setConfig(QStringLiteral("alipay/privateKey"), QFINDTESTDATA("data/test_alipay_private.pem"));
        m_app->setConfig(QStringLiteral("alipay/publicKey"), publicKey);
        m_app->launchToTabBar();

        // The pay_info object from the same reply the app would receive.
        const QJsonObject payInfo = QJsonDocument::fromJson(alipayReply()).object()
                                        .value(QStringLiteral("data")).toObject().value(QStringLiteral("pay_info")).toObject();
        // The order text as the app builds it, show URL included.
        const QString order = AlipayOrder::orderString(payInfo, APViewController::showUrl());
        QString handed = AlipaySigner::shared().signedOrder(order);
        // The signed order is the order text followed by the signature fields.
        QVERIFY(handed.startsWith(order));
        if (!field.isEmpty()) {
            // The current value must exist, or the replace below would change nothing.
            const QString was = fieldValue(order, field);
            QVERIFY(!was.isEmpty());
            // Swaps name="was" for name="value", e.g. total_fee="268.00" becomes total_fee="2.68".
            handed.replace(QStringLiteral("%1=\"%2\"").arg(field, was), QStringLiteral("%1=\"%2\"").arg(field, value));
            QVERIFY(!handed.startsWith(order));
        }
        if (signature == QLatin1String("other order")) {
            // Signs a longer order, keeps only its tail from "&sign=" onward, and glues that onto
            // the original order: a real signature, but not of this text.
            const QString other = AlipaySigner::shared().signedOrder(order + QStringLiteral("&x=\"1\""));
            handed = order + other.mid(other.indexOf(QStringLiteral("&sign=\"")));
            // A sound signature of the key's own length: only a real comparison refuses it.
            const QByteArray sign = QByteArray::fromBase64(
                QByteArray::fromPercentEncoding(fieldValue(handed, QStringLiteral("sign")).toLatin1()));
            // 128 bytes is the length of a signature made with a 1024-bit RSA key.
            QCOMPARE(sign.size(), 128);
        } else if (signature == QLatin1String("junk")) {
            // A short sign field that is no signature.
            handed = order + QStringLiteral("&sign=\"AAAA\"&sign_type=\"RSA\"");
        }

        // The static check and the cashier must agree.
        QCOMPARE(AlipayClient::verifySignature(handed, RsaKey::fromPublicPem(readFile(publicKey))), !refused);
        // The cashier is opened directly with the handed string and no completion callback.
        AlipayClient::shared().payOrder(handed, QStringLiteral("velmorayangche"), nullptr);
        PaymentCashier *cashier = AlipayClient::shared().cashier();
        QVERIFY(cashier);
        // A refused cashier shows its message and disables paying.
        QCOMPARE(cashier->isRefused(), refused);
        QCOMPARE(cashier->message(), refused ? QStringLiteral("订单签名无效，无法付款") : QString());
        QCOMPARE(cashierButton(cashier, "cashierPayButton")->isEnabled(), !refused);
    }

    // "alipay/privateKey" holds the key's Base64 text or names its PEM file. A key that
    // cannot be read leaves Alipay unavailable; the log line beside the alert names the
    // setting and what was wrong, and no line ever quotes the key.
    void theSigningKeyInEitherForm_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("named");   // what the log line says; empty: the key was read
        QTest::newRow("PEM file") << "pem file" << QString();
        // The key's Base64 body without its PEM header and footer.
        QTest::newRow("Base64 text") << "base64" << QString();
        // Still Base64 text, but the key inside no longer parses.
        QTest::newRow("damaged Base64 text") << "damaged" << QStringLiteral("Base64 key text");
        QTest::newRow("a public key's file") << "public" << QStringLiteral("test_alipay_public.pem");
        // A relative path that names no existing file.
        QTest::newRow("neither") << "neither" << QStringLiteral("names no key file");
    }

    void theSigningKeyInEitherForm()
    {
        QFETCH(QString, form);
        QFETCH(QString, named);
        const QByteArray pem = readFile(QFINDTESTDATA("data/test_alipay_private.pem"));
        QString keyText;
        // Drops the lines starting with "-----" and joins the rest into one Base64 string.
        for (const QByteArray &line : pem.split('\n'))
            if (!line.startsWith("-----"))
                keyText += QString::fromLatin1(line.trimmed());
        QString damaged = keyText;
        // The 40 characters from offset 200 become 'A'. The length and the Base64 alphabet stay;
        // the key does not.
        damaged.replace(200, 40, QString(40, QLatin1Char('A')));
        QString setting = QFINDTESTDATA("data/test_alipay_private.pem");
        if (form == QLatin1String("base64"))
            setting = keyText;
        else if (form == QLatin1String("damaged"))
            setting = damaged;
        else if (form == QLatin1String("public"))
            setting = QFINDTESTDATA("data/test_alipay_public.pem");
        else if (form == QLatin1String("neither"))
            setting = QStringLiteral("keys/alipay-key-that-is-not-there.pem");

        // Statics, because a message handler is a plain function pointer, so the lambda cannot
        // capture and must reach its state this way.
        static QStringList logged;
        logged.clear();
        static QtMessageHandler previous = nullptr;
        // Each message is recorded and then passed on to the handler that was installed before.
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            logged << text;
            previous(type, context, text);
        });
        // Restores the earlier handler however the test ends, a failed check included.
        auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });

        m_app = std::make_unique<AppHarness>();
        m_app->setConfig(QStringLiteral("alipay/privateKey"), setting);
        m_app->setConfig(QStringLiteral("alipay/publicKey"), QFINDTESTDATA("data/test_alipay_public.pem"));
        m_app->launchToTabBar();
        IsLogin::sharedManager()->isLog = true;
        IsLogin::sharedManager()->username = Token;
        m_app->server().respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        auto *screen = pushPaymentScreen<PayFixVC>();
        screen->setOrderid(QStringLiteral("5001"));
        // The pay tap is where the key is read and the order signed, or where the alert comes
        // from.
        m_app->click(screen->tableView()->payButton());

        if (named.isEmpty()) {
            // A readable key, in either form, signs an order that the public key accepts.
            QTRY_COMPARE(AlipayClient::shared().orders().size(), 1);
            QVERIFY(AlipayClient::verifySignature(
                AlipayClient::shared().orders().constFirst(),
                RsaKey::fromPublicPem(readFile(QFINDTESTDATA("data/test_alipay_public.pem")))));
            QVERIFY(!AlipayClient::shared().cashier()->isRefused());
        } else {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), APViewController::UnavailableMessage);
            // An unreadable key stops the payment before pay_info is asked for.
            QCOMPARE(m_app->server().count(QStringLiteral("pay_info")), 0);
            const QStringList lines = logged.filter(APViewController::UnavailableMessage);
            // Exactly one log line carries the alert text, and it names the setting and what was
            // wrong.
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.constFirst().contains(QStringLiteral("alipay/privateKey")), qPrintable(lines.constFirst()));
            QVERIFY2(lines.constFirst().contains(named), qPrintable(lines.constFirst()));
        }
        // No log line may contain any 24 characters of the key text or of its damaged copy, taken
        // every 12 characters. Windows start at 0, 12, 24 and so on, so any quoted run of 36 or
        // more characters covers a whole window.
        for (const QString &line : std::as_const(logged))
            for (int at = 0; at + 24 <= keyText.size(); at += 12)
                QVERIFY(!line.contains(keyText.mid(at, 24)) && !line.contains(damaged.mid(at, 24)));
    }

    // The three roads that end in a cashier. While the payment is asked for (the overlay) and
    // while the cashier is up, the application takes no click and no key: the Enter or the
    // click that would place a second order or payment goes nowhere. The cashier pays on
    // nothing meant for the application (the Enter that started the payment held down, its
    // repeats and release, a second Enter), only on Tab to "确认付款" and Enter; however it
    // closes, the application's window is in front again with the focus on the control that
    // started the payment.
    void aPaymentHoldsTheApplication_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("weChat");
        QTest::addColumn<QString>("ending");   // "pay", "Esc" or "close"
        QTest::newRow("VIP order, Alipay, paid by keyboard") << "vip" << false << "pay";
        QTest::newRow("order detail, WeChat Pay, Esc") << "detail" << true << "Esc";
        QTest::newRow("emissions booking, Alipay, window closed") << "emissions" << false << "close";
    }

    void aPaymentHoldsTheApplication()
    {
        QFETCH(QString, road);
        QFETCH(bool, weChat);
        QFETCH(QString, ending);
        launchPaying();
        IsLogin::sharedManager()->isCar = true;
        Window *window = m_app->window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        FakeHttpServer &server = m_app->server();
        // The order placed on the VIP and booking roads gets id 100002.
        server.respond(QStringLiteral("order_info_submit"),
                       ScriptedResponse::json(R"({"code":0,"msg":"","data":{"code":0,"order_id":"100002"}})"));
        // The detail reply lists the order as "待支付"; the wait below needs its button to read
        // "立即支付".
        server.respond(QStringLiteral("get_user_orders_info"),
                       ScriptedResponse::json(R"({"code":0,"data":{"order_sn":"VM9","baoyang_status":1,"baoyang_status_str":"待支付"}})"));
        server.respond(QStringLiteral("pay_info"), weChat ? ScriptedResponse::json(PaymentSteps::payInfoReply(PaymentSteps::WeChatPayInfo))
                                                          : ScriptedResponse::json(alipayReply()));
        server.respond(QStringLiteral("/notify"), ScriptedResponse{200, "success", "text/plain"});
        server.respond(QStringLiteral("/wxpay"), ScriptedResponse{200, "success", "text/plain"});
        // Answering 1 keeps any return question from confirming a payment.
        server.respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":1})"));

        // The control that starts the road, on the screen that stays under the payment.
        QPushButton *opener = nullptr;
        if (road == QLatin1String("vip")) {
            // The VIP page is on tab 1, and its upgrade button starts that road.
            m_app->tabBar()->setSelectedIndex(1);
            auto *page = m_app->top<NewVIPViewController>();
            QVERIFY(page);
            opener = page->upgradeButton();
        } else if (road == QLatin1String("detail")) {
            auto *detail = qobject_cast<DetailBaoYangList *>(Screens::create(
                QStringLiteral("DetailBaoYangList"), {{QStringLiteral("bookid"), QStringLiteral("9001")}}));
            LoginGate::push(m_app->topScreen(), detail);
            opener = detail->tiJiaoButton();
            QTRY_COMPARE(opener->text(), QStringLiteral("立即支付"));
        } else {
            auto *booking = new YuYueWQVC;
            // The booking reads its shop from a dynamic property; a price of 120 is typed before
            // its button is pressed.
            booking->setProperty("shopID", QStringLiteral("3005"));
            m_app->navigation()->pushViewController(booking, false);
            m_app->type(booking->priceField(), QStringLiteral("120"));
            opener = booking->yuYueButton();
        }
        // The screen the payment must come back to; by then the payment screens are gone from the
        // stack.
        ViewController *underneath = m_app->topScreen();
        // True while the order and payment counts match the expected ones and the top screen is
        // still the one underneath.
        const auto unchanged = [&](int orders, int payments) {
            return server.count(QStringLiteral("order_info_submit")) == orders
                   && server.count(QStringLiteral("pay_info")) == payments && m_app->topScreen() == underneath;
        };

        // The button that asks for the payment: the payment choice's, or the opener itself.
        QPushButton *payNow = opener;
        // The VIP and detail roads go through the payment choice, whose pay button asks for the
        // payment; the booking button asks for it itself.
        if (road != QLatin1String("emissions")) {
            clickThroughWindow(opener);
            QTRY_VERIFY(m_app->top<PayFixVC>());
            PayMethodTable *table = m_app->top<PayFixVC>()->tableView();
            // Row 1 chooses WeChat on the WeChat road.
            if (weChat)
                QVERIFY(AppHarness::tapRow(table, 1));
            payNow = table->payButton();
        }
        // The detail road places no order (0); the other two place one.
        const int orders = road == QLatin1String("detail") ? 0 : 1;
        // Held so the overlay phase can be probed.
        server.hold(QStringLiteral("pay_info"));
        // The payment starts from the keyboard, so focus handling is covered too.
        QVERIFY(AppHarness::tabTo(payNow));
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QVERIFY(server.waitForRequest(QStringLiteral("pay_info")));
        QTRY_COMPARE(m_app->topScreen(), underneath);
        // While the payment is asked for, the focus goes back to the control that started the
        // road.
        QTRY_COMPARE(QApplication::focusWidget(), opener);
        QVERIFY(ProgressHUD::isWindowOverlayShown());

        // A second Enter, and a click, while the payment is asked for.
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        // Neither this click nor the Enter before it may reach the application; the counts are
        // read after 100 ms.
        clickThroughWindow(opener);
        QTest::qWait(100);
        QVERIFY(unchanged(orders, 1));

        // An Enter pressed just before the cashier comes, and held: its repeats and its
        // release go to the cashier once it is in front.
        QTest::simulateEvent(window->windowHandle(), true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
        // Released only after the press was sent, so the key is down when the cashier appears.
        server.release(QStringLiteral("pay_info"));
        // The cashier of the client used on this road.
        const auto cashier = [weChat] { return weChat ? WeChatBridge::shared().cashier() : AlipayClient::shared().cashier(); };
        QTRY_VERIFY(cashier() && cashier()->isVisible());
        // QPointer, so its closing can be waited for below.
        QPointer<PaymentCashier> shown = cashier();
        QWindow *cashierWindow = shown->windowHandle();
        QTRY_COMPARE(QGuiApplication::focusWindow(), cashierWindow);
        // The cashier is the application's modal window, and the main window is no longer active.
        QCOMPARE(QGuiApplication::modalWindow(), cashierWindow);
        QVERIFY(!window->isActiveWindow());
        // What the window manager is told: a dialog standing over the application's window (its
        // transient parent), which any window manager keeps in front of that window, also after
        // a click on it. Assistive technology meets a modal dialog named by its provider.
        QCOMPARE(cashierWindow->type(), Qt::Dialog);
        // Window-modal, with the main window as its transient parent.
        QCOMPARE(cashierWindow->transientParent(), window->windowHandle());
        QCOMPARE(cashierWindow->modality(), Qt::WindowModal);
        QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(shown.data());
        QVERIFY(dialog);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        // The accessible name is the payment provider's.
        QCOMPARE(dialog->text(QAccessible::Name), weChat ? QStringLiteral("微信支付") : QStringLiteral("支付宝"));
        QVERIFY(dialog->state().modal);
        // The held Enter's repeats and release reach the cashier but pay nothing.
        repeatKey(cashierWindow, Qt::Key_Return, QStringLiteral("\r"), 3);
        QTest::simulateEvent(cashierWindow, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
        // A second whole Enter meant for the application.
        QTest::keyClick(cashierWindow, Qt::Key_Return);
        // A whole Enter and a Space pay nothing either.
        QTest::keyClick(cashierWindow, Qt::Key_Space);
        // The application behind it: its focused control and a click on it.
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        // Keys and clicks aimed at the main window are blocked by the modal cashier.
        clickThroughWindow(opener);
        QTest::qWait(100);
        QVERIFY(unchanged(orders, 1));
        // No payment has been sent yet, the same cashier is still up, and exactly one order or
        // request was handed over.
        QCOMPARE(server.count(QStringLiteral("/notify")) + server.count(QStringLiteral("/wxpay")), 0);
        QCOMPARE(cashier(), shown.data());
        QVERIFY(shown->isVisible());
        QCOMPARE(AlipayClient::shared().orders().size() + WeChatBridge::shared().sentRequests().size(), 1);
        // The window manager activates the application's window on a click on it: the
        // activation comes back to the cashier, where the keyboard is of use.
        window->windowHandle()->requestActivate();
        // Activation is requested for the main window.
        QTest::qWait(50);
        QTRY_COMPARE(QGuiApplication::focusWindow(), cashierWindow);
        // The focus is nowhere or inside the cashier; TabStops::describe names the widget if this
        // fails.
        QTRY_VERIFY2(!QApplication::focusWidget() || QApplication::focusWidget()->window() == shown,
                 qPrintable(TabStops::describe(QApplication::focusWidget())));

        if (ending == QLatin1String("pay")) {
            // Tab moves the focus to cashierPayButton, and Enter then pays.
            QTest::keyClick(cashierWindow, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), shown->findChild<QPushButton *>(QStringLiteral("cashierPayButton")));
            shown->grab().save(m_app->screenshot(QStringLiteral("payment_cashier_keyboard")));
            QTest::keyClick(cashierWindow, Qt::Key_Return);
            QVERIFY(server.waitForRequest(weChat ? QStringLiteral("/wxpay") : QStringLiteral("/notify")));
        } else if (ending == QLatin1String("Esc")) {
            // Esc closes the cashier without paying.
            QTest::keyClick(cashierWindow, Qt::Key_Escape);
        } else {
            // close() on the cashier's window, as a window manager would send it; the close must
            // be accepted.
            QVERIFY(cashierWindow->close());
        }
        // Closing deletes the cashier.
        QTRY_VERIFY(!shown);
        QTRY_VERIFY(window->isActiveWindow());
        // The focus is back on the opener in every ending.
        QTRY_COMPARE(QApplication::focusWidget(), opener);
        QVERIFY(!QGuiApplication::modalWindow());
        QCOMPARE(m_app->topScreen(), underneath);
        // A payment is posted only in the pay ending.
        QCOMPARE(server.count(QStringLiteral("/notify")) + server.count(QStringLiteral("/wxpay")), ending == QLatin1String("pay") ? 1 : 0);
        QVERIFY(unchanged(orders, 1));
    }

    // A window that covers the application opens centred over the application's window,
    // wherever that stands, also with no window manager to place it (as here): not at the
    // screen's corner, away from the application.
    void aCoveringWindowOpensOverTheApplication_data()
    {
        QTest::addColumn<QString>("covering");
        QTest::newRow("cashier") << "cashier";
        QTest::newRow("photo library") << "photo library";
    }

    void aCoveringWindowOpensOverTheApplication()
    {
        QFETCH(QString, covering);
        start();
        Window *window = m_app->window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // 180 points right of the available area's corner, so a window opened at the corner would
        // be clearly off centre.
        const QPoint place = window->screen()->availableGeometry().topLeft() + QPoint(180, 0);
        window->move(place);
        QTRY_COMPARE(window->pos(), place);
        QPointer<QWidget> shown;
        if (covering == QLatin1String("cashier")) {
            // Opened directly with provider, subject and amount, without any payment behind it.
            auto *cashier = new PaymentCashier(QStringLiteral("支付宝"), QStringLiteral("汽车保养"), QStringLiteral("268.00"));
            cashier->open();
            shown = cashier;
        } else {
            PhotoPicker::present(m_app->topScreen(), PhotoPicker::SourceType::PhotoLibrary);
            // The picker is found as the active modal widget.
            shown = QApplication::activeModalWidget();
        }
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible() && shown->windowHandle()->isExposed());
        // The offset between the two frames' centres; 2 points in total are allowed.
        const QPoint offset = shown->frameGeometry().center() - window->frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1 off the middle").arg(offset.manhattanLength())));
        // Each covering window is closed its own way.
        if (auto *cashier = qobject_cast<PaymentCashier *>(shown.data()))
            cashier->finish();
        else
            QVERIFY(AppHarness::cancelPhotoPicker());
        QTRY_VERIFY(!shown || !shown->isVisible());
    }

    // With "确认付款" focused, the cashier pays only on an Enter pressed and released on it: not
    // on the release, nor on the repeats, of an Enter pressed before the button had the focus,
    // and a held Enter pays once, when it is let go. Keys as the window system sends them: p a
    // press, r a release, P and R their auto-repeats; `pays` counts the payments after each.
    void theCashierPaysOnlyOnItsOwnWholeEnter_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("pays");
        // One digit per key: "pr" gives 0 after the press and 1 after the release.
        QTest::newRow("pressed and released") << "pr" << "01";
        QTest::newRow("a release alone") << "r" << "0";
        QTest::newRow("repeats and the release of an Enter held from before") << "PRPRr" << "00000";
        // The real press, two auto-repeated press-release pairs, then the real release, which
        // alone pays.
        QTest::newRow("held down, paid once when let go") << "pPRPRr" << "000001";
    }

    void theCashierPaysOnlyOnItsOwnWholeEnter()
    {
        QFETCH(QString, keys);
        QFETCH(QString, pays);
        start();
        auto *cashier = new PaymentCashier(QStringLiteral("支付宝"), QStringLiteral("汽车保养"), QStringLiteral("268.00"));
        // Counts payTapped signals, one per payment.
        QSignalSpy payments(cashier, &PaymentCashier::payTapped);
        cashier->open();
        QWindow *cashierWindow = cashier->windowHandle();
        QTRY_COMPARE(QGuiApplication::focusWindow(), cashierWindow);
        // Tab gives the pay button the focus before any Enter is sent.
        QTest::keyClick(cashierWindow, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cashierButton(cashier, "cashierPayButton"));
        QString paid;
        for (const QChar key : keys) {
            // Lower- or upper-case p means a press; upper case sets the auto-repeat flag.
            const bool press = key.toLower() == QLatin1Char('p');
            QTest::simulateEvent(cashierWindow, press, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), key.isUpper());
            // The spy count after each key is appended, so the string records the exact key after
            // which a payment happened.
            paid += QString::number(payments.size());
        }
        QCOMPARE(paid, pays);
        cashier->finish();
    }

    // A wash order paid from its list by keys: back from the cashier the list reloads, and the
    // row whose button opened the payment goes to the done page with it. The focus goes to the
    // list's screen, not to the back button, whose next Enter would leave the list for the
    // shop's order row; also when the window went to the back and came again before the reload
    // came (the focus leaves it only for a while).
    void theFocusStaysOnTheScreenWhenTheOpenerGoesOnTheReturn_data()
    {
        QTest::addColumn<bool>("windowToTheBack");
        QTest::newRow("reload at once") << false;
        QTest::newRow("window to the back before the reload") << true;
    }

    void theFocusStaysOnTheScreenWhenTheOpenerGoesOnTheReturn()
    {
        QFETCH(bool, windowToTheBack);
        // Built directly with the home page held and the Alipay key set, without WeChat or an
        // opener.
        m_app = std::make_unique<AppHarness>();
        m_app->setConfig(QStringLiteral("alipay/privateKey"), QFINDTESTDATA("data/test_alipay_private.pem"));
        m_app->launchWithHomeHeld();
        IsLogin::sharedManager()->isLog = true;
        IsLogin::sharedManager()->username = Token;
        Window *window = m_app->window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        FakeHttpServer &server = m_app->server();
        auto paid = std::make_shared<bool>(false);
        // The list route shows order 62 on page 1 only: in the list whose order_status is "1" once
        // paid, and in any other list before. Every other page or list gets [].
        server.respondWith(QStringLiteral("get_user_orders_list"), [paid](const RecordedRequest &request) {
            const QByteArray order = QByteArrayLiteral(R"({"order_id":"62","order_sn":"VM62","shifu_price":"30.00",)")
                                     + (*paid ? R"("xiche_status":"3"})" : R"("xiche_status":"1"})");
            const bool done = request.formValue(QStringLiteral("order_status")) == QLatin1String("1");
            // e.g. before payment a list with p=1 and an order_status other than "1" gets the
            // order with xiche_status 1; after payment, order_status "1" gets it with xiche_status
            // 3.
            return ScriptedResponse::ok(request.formValue(QStringLiteral("p")) == QLatin1String("1") && done == *paid
                                            ? "[" + order + "]"
                                            : QByteArrayLiteral("[]"));
        });
        server.respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        // Taking the Alipay notice marks the order paid for later list loads.
        server.respondWith(QStringLiteral("/notify"), [paid](const RecordedRequest &) {
            *paid = true;
            return ScriptedResponse{200, "success", "text/plain"};
        });

        ViewController *below = m_app->topScreen();
        auto *list = qobject_cast<WashList *>(Screens::create(QStringLiteral("WashList")));
        LoginGate::push(below, list);
        QTRY_VERIFY(list->tableView1()->cellForRow(0));
        // The pay button on the first row, order 62, starts the payment.
        QPushButton *opener = qobject_cast<WashListCell *>(list->tableView1()->cellForRow(0))->payButton();
        QVERIFY(AppHarness::tabTo(opener));
        // Enter on the row's button opens the payment choice.
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(m_app->top<PayFixVC>());
        QVERIFY(AppHarness::tabTo(m_app->top<PayFixVC>()->tableView()->payButton()));
        // Enter on its pay button opens the cashier.
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(AlipayClient::shared().cashier() && AlipayClient::shared().cashier()->isVisible());
        QPointer<PaymentCashier> cashier = AlipayClient::shared().cashier();
        QTRY_COMPARE(QGuiApplication::focusWindow(), cashier->windowHandle());
        // The payment choice is gone, the list is on top, and the window still holds the row's
        // button as its focus widget.
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(list));
        QCOMPARE(window->focusWidget(), opener);

        if (windowToTheBack)
            server.hold(QStringLiteral("get_user_orders_list"));
        QTest::keyClick(cashier->windowHandle(), Qt::Key_Tab);
        // Tab, then Enter, pays in the cashier.
        QTest::keyClick(cashier->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(!cashier);
        QTRY_VERIFY(window->isActiveWindow());
        if (windowToTheBack) {
            // Before the reload, the focus is back on the row's button.
            QTRY_COMPARE(QApplication::focusWidget(), opener);
            // A second top-level window takes activation away; the main window then takes it back.
            QWidget other;
            other.setWindowTitle(QStringLiteral("another application"));
            other.show();
            other.activateWindow();
            QTRY_VERIFY(other.isActiveWindow());
            QVERIFY(!window->isActiveWindow());
            window->activateWindow();
            QTRY_VERIFY(window->isActiveWindow());
            // The focus is still on the row's button after reactivation.
            QCOMPARE(QApplication::focusWidget(), opener);
            server.release(QStringLiteral("get_user_orders_list"));
        }
        // After the reload the row is counted in dataArray2 and no longer in dataArray1.
        QTRY_COMPARE(list->dataArray2()->rowCount(), 1);
        QTRY_COMPARE(list->dataArray1()->rowCount(), 0);
        // The focus has moved to somewhere inside the list screen.
        QTRY_VERIFY(QApplication::focusWidget() && list->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QCoreApplication::processEvents();
        // Enter did not act on the back button: the list stays on top.
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(list));
    }

    // The address typed with the keyboard keeps the keyboard, whatever the window and however
    // long the address grows (the field scrolls its own lines); the person scrolling the table
    // puts it away, by a wheel turn over it or a drag, although everything on it is in sight.
    // Scrolling the lines of a long address in its field is no scroll of the table.
    void theKeyboardStaysUntilThePersonScrollsTheTable_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<QSize>("resizedTo");   // while typing; empty: not resized
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("keeps");
        // An empty QSize in the first column keeps the default window size; in the second it means
        // no resize.
        QTest::newRow("a wheel turn over the methods") << QSize() << QSize() << 1 << "wheel methods" << false;
        QTest::newRow("short window, wheel over a short address")
            << QSize(320, 480) << QSize() << 1 << "wheel address" << false;
        QTest::newRow("resized while typing, a drag of the methods")
            << QSize() << QSize(320, 480) << 6 << "drag methods" << false;
        QTest::newRow("made taller while typing a long address, wheel over the methods")
            << QSize(375, 667) << QSize(480, 900) << 8 << "wheel methods" << false;
        // Only here does the field have lines to scroll back, so the wheel turn stays in the field
        // and the keyboard stays.
        QTest::newRow("the lines of a long address scrolled in the field")
            << QSize(320, 480) << QSize() << 8 << "wheel address" << true;
    }

    void theKeyboardStaysUntilThePersonScrollsTheTable()
    {
        QFETCH(QSize, windowSize);
        QFETCH(QSize, resizedTo);
        QFETCH(int, lines);
        QFETCH(QString, gesture);
        QFETCH(bool, keeps);
        start();
        Window *window = m_app->window();
        // Resized before the screen is pushed.
        if (windowSize.isValid())
            window->resize(windowSize);
        auto *screen = pushPaymentScreen<PayBaoXianVC>();
        screen->setBookid(QStringLiteral("7001"));
        PayMethodTable *table = screen->tableView();
        // The address field takes the focus by itself.
        QTRY_VERIFY(table->addrField() && table->addrField()->hasFocus());
        QPlainTextEdit *field = table->addrField();

        // Keys as the window system sends them, a line at a time; the window may change size
        // half way.
        QString typed;
        for (int line = 0; line < lines; ++line) {
            if (line > 0) {
                // The Return between lines goes through the window and adds a newline.
                QTest::keyClick(window->windowHandle(), Qt::Key_Return);
                typed += QLatin1Char('\n');
            }
            // e.g. two lines give "Fengtai No.1", a newline, then "Fengtai No.2".
            const QString text = QStringLiteral("Fengtai No.%1").arg(line + 1);
            // Each ASCII character is sent to the window as its own key.
            for (const QChar c : text)
                QTest::keyClick(window->windowHandle(), c.toLatin1());
            typed += text;
            // The resize comes after line lines/2 + 1: the fourth of six lines, or the fifth of
            // eight.
            if (line == lines / 2 && resizedTo.isValid()) {
                window->resize(resizedTo);
                QTRY_COMPARE(window->size(), resizedTo);
                // Waits until the table has taken the new width.
                QTRY_COMPARE(table->width(), resizedTo.width());
            }
            QCoreApplication::processEvents();
            // The focus must survive each line and each resize.
            QVERIFY2(field->hasFocus(), qPrintable(QStringLiteral("after line %1").arg(line + 1)));
        }
        QCOMPARE(field->toPlainText(), typed);
        // The model's address mirrors the field text.
        QCOMPARE(table->rows()->address(), typed);

        const int methodRow = table->rows()->rowOf(PayMethodListModel::MethodRow, PayMethodListModel::Alipay);
        // The centre of the Alipay row, mapped to window coordinates, is where the gestures act.
        const QRect methods = table->visualRect(table->model()->index(methodRow, 0));
        const QPoint overMethods = table->viewport()->mapTo(window, methods.center());
        if (gesture == QLatin1String("wheel methods")) {
            // A downward wheel turn over the methods.
            AppHarness::wheelAt(window, overMethods, QPoint(0, -120), 5000);
        } else if (gesture == QLatin1String("wheel address")) {
            // Back up the lines: a short address has none to scroll, and the turn goes on to the
            // table.
            QScrollBar *fieldLines = field->verticalScrollBar();
            // The field's scroll position before the turn; it is above 0 only for the long address
            // in the short window.
            const int shown = fieldLines->value();
            QCOMPARE(shown > 0, keeps);
            // An upward turn over the field.
            AppHarness::wheelAt(window, field->viewport()->mapTo(window, field->viewport()->rect().center()),
                                QPoint(0, 120), 5000);
            // The field scrolls back only where it had lines to scroll.
            QCOMPARE(fieldLines->value() < shown, keeps);
        } else if (gesture == QLatin1String("drag methods")) {
            // A 60-point upward drag over the methods.
            AppHarness::dragAt(window, overMethods, overMethods - QPoint(0, 60));
        }
        // A kept focus is checked after 50 ms; a lost focus is waited for.
        if (keeps) {
            QTest::qWait(50);
            QVERIFY(field->hasFocus());
        } else {
            QTRY_VERIFY(!field->hasFocus());
        }
        // Nothing typed is lost, no method was chosen by the gesture and the screen stays.
        QCOMPARE(field->toPlainText(), typed);
        // The chosen method stays Alipay.
        QCOMPARE(screen->currentRow(), int(PayMethodListModel::Alipay));
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(screen));
        // No payment was asked for.
        QCOMPARE(m_app->server().count(QStringLiteral("pay_info")), 0);
    }

    void theInsuranceAddressRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");   // empty: "请填写正确地址" and nothing sent
        // Checked and sent as typed: spaces count wherever they stand.
        QTest::newRow("five characters") << QStringLiteral("12345") << QString();
        // Six characters is the shortest address accepted.
        QTest::newRow("six characters") << QStringLiteral("123456") << QStringLiteral("123456");
        QTest::newRow("a space inside counts") << QStringLiteral("12 456") << QStringLiteral("12 456");
        // A leading space counts, so " 12345" has six characters and passes.
        QTest::newRow("five between spaces") << QStringLiteral(" 12345") << QStringLiteral(" 12345");
        // Spaces at both ends are kept in what is sent.
        QTest::newRow("Chinese address, as typed") << QStringLiteral(" 北京市丰台区 ") << QStringLiteral(" 北京市丰台区 ");
    }

    void theInsuranceAddressRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        start();
        m_app->server().respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        auto *screen = pushPaymentScreen<PayBaoXianVC>();
        screen->setBookid(QStringLiteral("7001"));
        QCOMPARE(screen->title(), QStringLiteral("支付"));
        QPlainTextEdit *field = screen->tableView()->addrField();
        QVERIFY(field);
        QTRY_VERIFY(field->hasFocus());
        // Spaces are typed as key clicks and Chinese characters as commits.
        typeInto(field, typed);
        // Only the refused row is captured.
        if (sent.isEmpty())
            m_app->screenshot(QStringLiteral("payment_paybaoxian"));
        m_app->click(screen->tableView()->payButton());
        if (sent.isEmpty()) {
            QVERIFY(m_app->waitForAlert());
            // A refused address shows AddressMessage and leaves the screen up.
            QCOMPARE(m_app->alert()->message(), PayBaoXianVC::AddressMessage);
            m_app->tapAlert(QStringLiteral("确定"));
            QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(screen));
            // Closing the alert puts the focus back in the field.
            QTRY_VERIFY(field->hasFocus());
            QTest::qWait(50);
            // Read after 50 ms: nothing was sent.
            QCOMPARE(m_app->server().count(QStringLiteral("pay_info")), 0);
            return;
        }
        // An accepted address pops back to the opener before the request is sent.
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(m_opener.data()));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("pay_info")));
        const RecordedRequest request = m_app->server().last(QStringLiteral("pay_info"));
        // The address is sent exactly as typed, spaces included.
        QCOMPARE(request.formValue(QStringLiteral("addr")), sent);
        QCOMPARE(request.formValue(QStringLiteral("order_id")), QStringLiteral("7001"));
        QTRY_COMPARE(PaymentRequest::inFlight(), 0);
    }

    // A payment screen opened by a link follows the order it pays, whatever screen lies under
    // it: here an insurance order's detail (order 5003, to be paid), which reloads its own
    // order on the return and asks nothing about the one paid. Back from the cashier the app
    // asks about the link's order, and a paid one is confirmed; a cancelled payment is asked
    // about and shows nothing. WeChat's return and pay response ask once between them.
    void aPaymentOpenedByALinkConfirmsItsOwnOrder_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("weChat");
        QTest::addColumn<QString>("ending");   // "pay" or "cancel"
        QTest::addColumn<QString>("asked");    // the order asked about
        // Each link's order id is the one asked about; the insurance link gives its bookid.
        QTest::newRow("maintenance order, Alipay, paid") << "velmorayangche://pay?orderid=5001" << false << "pay" << "5001";
        QTest::newRow("wash order, WeChat Pay, paid") << "velmorayangche://pay?orderid=5002" << true << "pay" << "5002";
        QTest::newRow("insurance order, Alipay, paid") << "velmorayangche://paybaoxian?bookid=5013" << false << "pay" << "5013";
        QTest::newRow("maintenance order, cancelled") << "velmorayangche://pay?orderid=5001" << false << "cancel" << "5001";
    }

    void aPaymentOpenedByALinkConfirmsItsOwnOrder()
    {
        QFETCH(QString, link);
        QFETCH(bool, weChat);
        QFETCH(QString, ending);
        QFETCH(QString, asked);
        startOverAnInsuranceDetail();
        FakeHttpServer &server = m_app->server();
        server.respond(QStringLiteral("pay_info"), weChat ? ScriptedResponse::json(PaymentSteps::payInfoReply(PaymentSteps::WeChatPayInfo))
                                                          : ScriptedResponse::json(alipayReply()));
        ViewController *beneath = m_app->topScreen();
        // ReceivedUrls hands links to the app delegate as if they came from outside.
        ReceivedUrls received(m_app->delegate());
        received.open({link});
        QTRY_VERIFY(m_app->top<PayMethodViewController>());
        PayMethodTable *table = m_app->top<PayMethodViewController>()->tableView();
        // Only the insurance screen has an address field, and a valid address is typed there.
        if (QPlainTextEdit *address = table->addrField()) {
            QTRY_VERIFY(address->hasFocus());
            typeInto(address, QStringLiteral("丰台区一号院 2 号楼"));
        }
        if (weChat)
            QVERIFY(AppHarness::tapRow(table, table->rows()->rowOf(PayMethodListModel::MethodRow, PayMethodListModel::WeChatPay)));
        clickThroughWindow(table->payButton());
        QTRY_VERIFY(PaymentCashier::isAnyUp());
        // The payment screen has been popped, and the detail is back on top.
        QCOMPARE(m_app->topScreen(), beneath);
        PaymentCashier *cashier = weChat ? WeChatBridge::shared().cashier() : AlipayClient::shared().cashier();
        // Pay or cancel, as the data row says.
        clickThroughWindow(cashierButton(cashier, ending == QLatin1String("pay") ? "cashierPayButton" : "cashierCancelButton"));

        // The cashier's return asks about the order.
        QVERIFY(server.waitForRequest(QStringLiteral("is_pay_success")));
        if (ending == QLatin1String("pay")) {
            // A paid order raises "支付成功".
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), QStringLiteral("支付成功"));
            m_app->screenshot(QStringLiteral("payment_link_paid"));
            m_app->tapAlert(QStringLiteral("确定"));
        }
        // Waits for every question to finish.
        QTRY_COMPARE(pendingRequests(QStringLiteral("is_pay_success")), 0);
        QTest::qWait(50);
        // No second alert appears, even after 50 ms.
        QVERIFY(!m_app->alert());
        QCOMPARE(m_app->topScreen(), beneath);
        // Only the link's order was asked about, once; the detail's 5003 never was.
        QCOMPARE(askedOrders(), QStringList{asked});
    }

    // Opened by a link over the screen that follows the same order, the payment is confirmed
    // once, by that screen: one question, no second "支付成功".
    void aLinkOverTheScreenOfItsOrderLeavesTheConfirmationToIt()
    {
        startOverAnInsuranceDetail();
        m_app->server().respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        // An opener for 5001, the order the link pays, placed above the detail.
        auto *opener = new StandInPayingScreen(QStringLiteral("5001"));
        m_app->navigation()->pushViewController(opener, false);
        ReceivedUrls received(m_app->delegate());
        received.open({QStringLiteral("velmorayangche://pay?orderid=5001")});
        QTRY_VERIFY(m_app->top<PayFixVC>());
        clickThroughWindow(m_app->top<PayFixVC>()->tableView()->payButton());
        QTRY_VERIFY(PaymentCashier::isAnyUp());
        clickThroughWindow(cashierButton(AlipayClient::shared().cashier(), "cashierPayButton"));
        // The opener runs its paid action.
        QTRY_COMPARE(opener->paidActions, 1);
        QTRY_COMPARE(pendingRequests(QStringLiteral("is_pay_success")), 0);
        QTest::qWait(50);
        // One question in all, and no "支付成功" alert.
        QCOMPARE(askedOrders(), QStringList{QStringLiteral("5001")});
        QVERIFY(!m_app->alert());
    }

    // Only the return from the payment app asks about the order: not a return to the
    // application while the payment data are still asked for (no payment app has been yet),
    // nor one while the cashier is up.
    void aLinksPaymentIsAskedAboutOnTheCashiersReturn()
    {
        startOverAnInsuranceDetail();
        FakeHttpServer &server = m_app->server();
        server.respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        // Held so the app can come back while the payment data are still being asked for.
        server.hold(QStringLiteral("pay_info"));
        ReceivedUrls received(m_app->delegate());
        received.open({QStringLiteral("velmorayangche://pay?orderid=5001")});
        QTRY_VERIFY(m_app->top<PayFixVC>());
        clickThroughWindow(m_app->top<PayFixVC>()->tableView()->payButton());
        QVERIFY(server.waitForRequest(QStringLiteral("pay_info")));
        // The application state goes inactive and then active again, as on a return.
        ApplicationLifecycle::shared().handleStateChange(Qt::ApplicationInactive);
        ApplicationLifecycle::shared().handleStateChange(Qt::ApplicationActive);
        // The cashier appears after the release.
        server.release(QStringLiteral("pay_info"));
        QTRY_VERIFY(PaymentCashier::isAnyUp());
        // A second inactive-active pair, this time while the cashier is up.
        ApplicationLifecycle::shared().handleStateChange(Qt::ApplicationInactive);
        ApplicationLifecycle::shared().handleStateChange(Qt::ApplicationActive);
        QTRY_COMPARE(pendingRequests(QStringLiteral("is_pay_success")), 0);
        // Neither return asked anything.
        QCOMPARE(server.count(QStringLiteral("is_pay_success")), 0);

        // Paying in the cashier is the return that asks.
        clickThroughWindow(cashierButton(AlipayClient::shared().cashier(), "cashierPayButton"));
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("支付成功"));
        // One question, about 5001.
        QCOMPARE(askedOrders(), QStringList{QStringLiteral("5001")});
    }

    // While a cashier is up the application is held: a link handed over meanwhile waits, the
    // payment's return asks about the order paid, and then the link opens its screen.
    void aLinkWaitsWhileACashierIsUp_data()
    {
        QTest::addColumn<QString>("ending");   // "pay" or "cancel"
        QTest::newRow("paid") << "pay";
        QTest::newRow("cancelled") << "cancel";
    }

    void aLinkWaitsWhileACashierIsUp()
    {
        QFETCH(QString, ending);
        startOverAnInsuranceDetail();
        FakeHttpServer &server = m_app->server();
        server.respond(QStringLiteral("pay_info"), ScriptedResponse::json(alipayReply()));
        ReceivedUrls received(m_app->delegate());
        // The first link pays order 100006.
        received.open({QStringLiteral("velmorayangche://pay?orderid=100006")});
        QTRY_VERIFY(m_app->top<PayFixVC>());
        clickThroughWindow(m_app->top<PayFixVC>()->tableView()->payButton());
        QTRY_VERIFY(PaymentCashier::isAnyUp());
        ViewController *beneath = m_app->topScreen();

        // A second link, for insurance order 5003, arrives while the cashier is up.
        received.open({QStringLiteral("velmorayangche://paybaoxian?bookid=5003")});
        // Two open intervals pass without it being opened.
        QTest::qWait(2 * ReceivedUrls::OpenIntervalMs);
        // It is kept waiting, and the screen underneath stays on top.
        QCOMPARE(received.waiting(), 1);
        QCOMPARE(m_app->topScreen(), beneath);
        QVERIFY(PaymentCashier::isAnyUp());

        PaymentCashier *cashier = AlipayClient::shared().cashier();
        clickThroughWindow(cashierButton(cashier, ending == QLatin1String("pay") ? "cashierPayButton" : "cashierCancelButton"));
        // Closing the cashier, paid or not, lets the waiting link open PayBaoXianVC for 5003.
        QTRY_VERIFY(m_app->top<PayBaoXianVC>());
        QCOMPARE(m_app->top<PayBaoXianVC>()->bookid(), QStringLiteral("5003"));
        QCOMPARE(received.waiting(), 0);
        QVERIFY(server.waitForRequest(QStringLiteral("is_pay_success")));
        if (ending == QLatin1String("pay")) {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), QStringLiteral("支付成功"));
            m_app->tapAlert(QStringLiteral("确定"));
        }
        QTRY_COMPARE(pendingRequests(QStringLiteral("is_pay_success")), 0);
        // Only 100006 was asked about, not the waiting link's order.
        QCOMPARE(askedOrders(), QStringList{QStringLiteral("100006")});
        QVERIFY(m_app->top<PayBaoXianVC>());
    }
};

// Generates main for this test class; the moc include is needed because Q_OBJECT is declared in
// this .cpp file.
QTEST_MAIN(TestPayFlow)
#include "tst_payflow.moc"
