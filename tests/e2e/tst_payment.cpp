/*
 * Drives payments end to end against a sandbox that makes a signing key pair for the run. init
 * builds a harness for each case that uses the sandbox and the keys and enables WeChat with its
 * pay URL on the sandbox; cleanup destroys it. Most cases log in through the login screen and push
 * a StandInPayingScreen as the opener. Over it they open PayFixVC, pay in the Alipay or WeChat
 * cashier, and wait until the opener counts one paid action. One case posts notifications straight
 * to the sandbox to check that it refuses them, and the last uses a sandbox of its own so that
 * order 5001 is still unpaid there.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "payment/PaymentSteps.h"

#include "app/ReceivedUrls.h"

#include "account/LoginViewController.h"
#include "booking/OrderSubmit.h"
#include "insurance/DetailBaoXian.h"
#include "payment/PayFixVC.h"
#include "payment/PayMethodTable.h"
#include "platform/AlertController.h"
#include "platform/AlipayClient.h"
#include "platform/NavigationController.h"
#include "platform/ProviderNotify.h"
#include "platform/WeChatBridge.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Paying the demo account's orders against the sandbox, with a key pair the sandbox makes
// for the run: the app signs with the private key, the cashier and the sandbox check with the
// public one.
class TestPayment : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keys;
    // Shared by all cases except the last, which starts its own.
    SandboxProcess m_sandbox;
    std::unique_ptr<AppHarness> m_app;

    // Builds the path of a key file inside the temporary key directory.
    QString key(const char *name) const { return m_keys.filePath(QLatin1String(name)); }

    // The demo account by default; its car is already a VIP member.
    void logIn(const QString &phone = QStringLiteral("13800000000"))
    {
        // The login screen is pushed directly, without going through the login gate.
        auto *login = qobject_cast<LoginViewController *>(Screens::create(QStringLiteral("LoginViewController")));
        QVERIFY(login);
        m_app->navigation()->pushViewController(login, false);
        m_app->type(login->username(), phone);
        m_app->type(login->password(), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->isLog; }));
        // A finished login pops itself, leaving only the tab's root screen on the stack.
        QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == 1; }));
    }

    // Posts a provider notification straight to the sandbox; true when it takes it.
    bool notify(const QString &action, const ProviderNotify::Fields &fields)
    {
        // Passed as the callback's context and alive until this method returns.
        QObject context;
        // -1 means no answer yet, 1 taken and 0 refused.
        int answer = -1;
        ProviderNotify::post(m_sandbox.baseUrl() + QStringLiteral("/index.php/App/Api/%1.html").arg(action), fields,
                             &context, [&answer](bool taken) { answer = taken ? 1 : 0; });
        // False both when the sandbox refuses and when no answer arrives in time.
        return AppHarness::waitFor([&] { return answer >= 0; }) && answer == 1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(PaymentSteps::startSandboxWithKeys(m_sandbox, m_keys));
        // The mask keeps only the group and other read bits, so an empty result means the private
        // key is readable by its owner alone.
        QCOMPARE(QFileInfo(key("alipay_private.pem")).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFile::Permissions());
    }

    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(m_sandbox.baseUrl());
        PaymentSteps::useKeys(*m_app, m_keys);
        m_app->setConfig(QStringLiteral("apps/wechat"), QStringLiteral("1"));
        // Points the WeChat payment request at the sandbox instead of any outside service.
        m_app->setConfig(QStringLiteral("wechat/payUrl"), m_sandbox.baseUrl() + QStringLiteral("/index.php/App/Api/weixin_pay.html"));
        m_app->launchToTabBar();
    }

    void cleanup() { m_app.reset(); }

    void theSandboxTakesOnlyTheSignedOrderAtItsAmount()
    {
        // The order string and total agree with the plain fields; only order_sign, used as given,
        // differs from a signature made with the run's key.
        const ProviderNotify::Fields forged{
            {QStringLiteral("out_trade_no"), QStringLiteral("VM5003")},
            {QStringLiteral("total_fee"), QStringLiteral("3560.50")},
            {QStringLiteral("trade_status"), QStringLiteral("TRADE_SUCCESS")},
            {QStringLiteral("order_string"), QStringLiteral("out_trade_no=\"VM5003\"&total_fee=\"3560.50\"")},
            {QStringLiteral("order_sign"), QStringLiteral("AAAA")},
        };
        QVERIFY(!notify(QStringLiteral("alipay_notify"), forged));
        // A prepay id the sandbox never issued must be refused as well.
        QVERIFY(!notify(QStringLiteral("weixin_pay"), {{QStringLiteral("prepayid"), QStringLiteral("wx-unknown")}}));
    }

    void payingAPlacedVipOrderInTheCashier()
    {
        // The second account, whose car is no member yet.
        logIn(QStringLiteral("13900000000"));
        // A placed VIP order opens the payment choice with its id, over the screen that placed it.
        auto *opener = new StandInPayingScreen(QString());
        m_app->navigation()->pushViewController(opener, false);
        // A local button handed to the submit; it lives until the case ends.
        QPushButton orderButton;
        QString orderId;
        // The callback gets the new order's id; it is kept for the checks and given to the
        // opener's check so the opener can ask about this order.
        OrderSubmit::submit(opener, &orderButton, OrderSubmit::vip(), [&](const QString &placed) {
            orderId = placed;
            opener->check->setOrderId(placed);
        });
        QVERIFY(AppHarness::waitFor([&] { return m_app->top<PayFixVC>() != nullptr; }));
        auto *screen = m_app->top<PayFixVC>();
        QVERIFY(!orderId.isEmpty());
        // The payment choice opened with the id that the submit returned.
        QCOMPARE(screen->orderid(), orderId);
        QVERIFY(screen->tableView()->payButton());
        m_app->screenshot(QStringLiteral("e2e_payment_payfix"));
        m_app->click(screen->tableView()->payButton());
        // Pressing pay closes the choice screen at once, leaving the opener on top while the
        // cashier opens.
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(opener));

        QVERIFY(AppHarness::waitFor([] { return AlipayClient::shared().cashier() != nullptr; }));
        PaymentCashier *cashier = AlipayClient::shared().cashier();
        // A cashier that did not refuse shows that the app's signature checked out with the public
        // key.
        QVERIFY(!cashier->isRefused());
        // 299.00 is the amount of the placed VIP order.
        QCOMPARE(cashier->findChild<QLabel *>(QStringLiteral("cashierAmount"))->text(), QStringLiteral("¥299.00"));
        // The cashier is grabbed on its own and saved under the path screenshot returns.
        cashier->grab().save(m_app->screenshot(QStringLiteral("e2e_payment_cashier")));
        m_app->click(cashier->findChild<QPushButton *>(QStringLiteral("cashierPayButton")));
        // The cashier closes once the sandbox took the payment; back in front, the opener asks
        // and learns that the order is paid.
        QVERIFY(AppHarness::waitFor([&] { return opener->paidActions == 1; }));
        // The cashier is gone once the sandbox has taken the payment.
        QVERIFY(AlipayClient::shared().cashier() == nullptr);
    }

    void payingTheSeededMaintenanceOrder()
    {
        logIn();
        auto *opener = new StandInPayingScreen(QStringLiteral("5001"));
        m_app->navigation()->pushViewController(opener, false);
        // Built by name with its order id as a parameter.
        auto *screen = qobject_cast<PayFixVC *>(
            Screens::create(QStringLiteral("PayFixVC"), {{QStringLiteral("orderid"), QStringLiteral("5001")}}));
        QVERIFY(screen);
        m_app->navigation()->pushViewController(screen, false);
        m_app->click(screen->tableView()->payButton());
        QVERIFY(AppHarness::waitFor([] { return AlipayClient::shared().cashier() != nullptr; }));
        QCOMPARE(AlipayClient::shared().cashier()->findChild<QLabel *>(QStringLiteral("cashierAmount"))->text(),
                 QStringLiteral("¥258.00"));
        m_app->click(AlipayClient::shared().cashier()->findChild<QPushButton *>(QStringLiteral("cashierPayButton")));
        QVERIFY(AppHarness::waitFor([&] { return opener->paidActions == 1; }));
    }

    void payingAWashOrderWithWeChat()
    {
        logIn();
        auto *opener = new StandInPayingScreen(QStringLiteral("5002"));
        m_app->navigation()->pushViewController(opener, false);
        auto *screen = new PayFixVC;
        screen->setOrderid(QStringLiteral("5002"));
        m_app->navigation()->pushViewController(screen, false);
        // Row 1 selects the method that leads to the WeChat cashier.
        QVERIFY(AppHarness::tapRow(screen->tableView(), 1));
        QCOMPARE(screen->currentRow(), 1);
        m_app->click(screen->tableView()->payButton());
        QVERIFY(AppHarness::waitFor([] { return WeChatBridge::shared().cashier() != nullptr; }));
        m_app->click(WeChatBridge::shared().cashier()->findChild<QPushButton *>(QStringLiteral("cashierPayButton")));
        QVERIFY(AppHarness::waitFor([&] { return opener->paidActions == 1; }));
        // After a short pause the count must still be 1, so one payment never triggers the paid
        // action twice.
        QTest::qWait(100);
        QCOMPARE(opener->paidActions, 1);
    }

    // A payment through a link over another order's detail: with the detail of insurance
    // order 5003 in front, maintenance order 5001 paid through its link is confirmed as paid,
    // and the detail beneath still asks for 5003's own amount. (A sandbox of its own: another
    // case pays 5001 too.)
    void aLinkConfirmsItsOwnOrderOverAnotherOrdersDetail()
    {
        QTemporaryDir keys;
        SandboxProcess sandbox;
        // A fresh sandbox, so order 5001 is unpaid even though another case pays it.
        QVERIFY(PaymentSteps::startSandboxWithKeys(sandbox, keys));
        // Replaces the harness built by init; the assignment destroys the old one first.
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(sandbox.baseUrl());
        PaymentSteps::useKeys(*m_app, keys);
        m_app->launchToTabBar();
        logIn();
        auto *detail = qobject_cast<DetailBaoXian *>(
            Screens::create(QStringLiteral("DetailBaoXian"), {{QStringLiteral("idStr"), QStringLiteral("5003")}}));
        QVERIFY(detail);
        LoginGate::push(m_app->topScreen(), detail);
        // Waits until the detail has loaded 5003's amount and shows its pay button title.
        QVERIFY(AppHarness::waitFor([&] { return detail->order().statusView().amount == QStringLiteral("¥3560.50"); }));
        QCOMPARE(detail->order().statusView().title, QStringLiteral("立即支付"));

        ReceivedUrls received(m_app->delegate());
        // The link reaches the delegate as if it came from outside the app.
        received.open({QStringLiteral("velmorayangche://pay?orderid=5001")});
        QVERIFY(AppHarness::waitFor([&] { return m_app->top<PayFixVC>() != nullptr; }));
        m_app->click(m_app->top<PayFixVC>()->tableView()->payButton());
        QVERIFY(AppHarness::waitFor([] { return AlipayClient::shared().cashier() != nullptr; }));
        PaymentCashier *cashier = AlipayClient::shared().cashier();
        // The cashier asks for 5001's 258.00, not the 3560.50 of the detail beneath.
        QCOMPARE(cashier->findChild<QLabel *>(QStringLiteral("cashierAmount"))->text(), QStringLiteral("¥258.00"));
        m_app->click(cashier->findChild<QPushButton *>(QStringLiteral("cashierPayButton")));
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("支付成功"));
        m_app->screenshot(QStringLiteral("e2e_payment_link_paid"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(detail));
        // The detail beneath still offers 5003's own payment after the other order was paid.
        QCOMPARE(detail->order().statusView().title, QStringLiteral("立即支付"));
    }
};

QTEST_MAIN(TestPayment)
#include "tst_payment.moc"
