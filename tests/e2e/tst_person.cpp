#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "payment/PaymentSteps.h"

#include "account/LoginViewController.h"
#include "account/PersonCollCell.h"
#include "account/PersonHeaderView.h"
#include "account/PersonViewController.h"
#include "garage/MyCarTableViewCell.h"
#include "garage/MyCarViewController.h"
#include "orders/NewVIPViewController.h"
#include "orders/VIPViewController.h"
#include "payment/PayFixVC.h"
#include "payment/PayMethodTable.h"
#include "platform/AlertController.h"
#include "platform/AlipayClient.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/PaymentCashier.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

// The person centre and the VIP upgrade against the sandbox: a user without a membership
// logs in from the person centre, looks at its counters and pages, buys VIP on the VIP tab
// through the cashier and finds the VIP badge on the car in the garage. Each screen visited is
// saved as a screenshot.
class TestPersonEndToEnd : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keys;
    SandboxProcess m_sandbox;
    std::unique_ptr<AppHarness> m_app;

    static QStringList shownCounts(PersonViewController *person)
    {
        QStringList counts;
        for (int i = 0; i < 4; ++i)
            counts << person->counter(i)->countLabel()->text();
        return counts;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(PaymentSteps::startSandboxWithKeys(m_sandbox, m_keys));
    }

    void init()
    {
        ImageLoader::shared().clear();
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(m_sandbox.baseUrl());
        PaymentSteps::useKeys(*m_app, m_keys);
        m_app->setConfig(QStringLiteral("apps/qq"), QStringLiteral("1"));
        m_app->setConfig(QStringLiteral("apps/wechat"), QStringLiteral("1"));
        m_app->launchToTabBar();
    }

    void cleanup() { m_app.reset(); }

    void logInLookAroundAndBuyVip()
    {
        m_app->tabBar()->setSelectedIndex(2);
        auto *person = m_app->top<PersonViewController>();
        QVERIFY(person);
        m_app->screenshot(QStringLiteral("e2e_person_logged_out"));

        // "请登录" leads to the login screen, which returns here.
        m_app->click(person->headerView()->nameLabel());
        auto *login = m_app->top<LoginViewController>();
        QVERIFY(login);
        m_app->type(login->username(), QStringLiteral("13900000000"));
        m_app->type(login->password(), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == person; }));
        QCOMPARE(person->headerView()->nameLabel()->text(), QStringLiteral("13900000000"));
        // No balance, no vouchers, one car, one favourite shop.
        QVERIFY(AppHarness::waitFor([&] {
            return shownCounts(person) == QStringList{QStringLiteral("0.00"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")};
        }));
        m_app->screenshot(QStringLiteral("e2e_person_orders"));
        m_app->click(person->button3());
        QVERIFY(AppHarness::waitFor([&] { return !person->scrollView()->isAnimating(); }));
        m_app->screenshot(QStringLiteral("e2e_person_more"));
        QVERIFY(AppHarness::tapRow(person->tableView3(), 1));
        QVERIFY(m_app->alert());
        m_app->screenshot(QStringLiteral("e2e_person_share"));
        m_app->tapAlert(QStringLiteral("取消"));

        // Before the home page is shown again, the VIP tab sells the membership: it asks the
        // server for the new user's car rather than telling them to add one.
        QVERIFY(!IsLogin::sharedManager()->isCar);
        m_app->click(m_app->tabBar()->tabButton(1));
        auto *vipTab = m_app->top<NewVIPViewController>();
        QVERIFY(vipTab);
        m_app->screenshot(QStringLiteral("e2e_vip_tab"));
        m_app->click(vipTab->upgradeButton());
        QVERIFY(AppHarness::waitFor([&] { return m_app->top<PayFixVC>() != nullptr; }));
        auto *payment = m_app->top<PayFixVC>();
        QVERIFY(!payment->orderid().isEmpty());
        QCOMPARE(vipTab->orderid(), payment->orderid());
        m_app->click(payment->tableView()->payButton());
        QCOMPARE(m_app->topScreen(), vipTab);
        QVERIFY(AppHarness::waitFor([] { return AlipayClient::shared().cashier() != nullptr; }));
        PaymentCashier *cashier = AlipayClient::shared().cashier();
        QCOMPARE(cashier->findChild<QLabel *>(QStringLiteral("cashierAmount"))->text(), QStringLiteral("¥299.00"));
        m_app->click(cashier->findChild<QPushButton *>(QStringLiteral("cashierPayButton")));
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("支付成功"));
        m_app->screenshot(QStringLiteral("e2e_vip_paid"));
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(vipTab->orderid().isEmpty());

        // The car now holds the membership: its badge in the garage is the VIP one, and it
        // opens the VIP page with the server's picture.
        m_app->tabBar()->setSelectedIndex(2);
        m_app->click(person->counter(2));
        auto *garage = m_app->top<MyCarViewController>();
        QVERIFY(garage);
        QVERIFY(AppHarness::waitFor([&] { return garage->dataArray().size() == 1; }));
        QVERIFY(garage->dataArray().first().isVip());
        m_app->screenshot(QStringLiteral("e2e_person_garage_vip"));
        MyCarTableViewCell *car = nullptr;
        QVERIFY(AppHarness::waitFor([&] {
            return (car = qobject_cast<MyCarTableViewCell *>(garage->tableView()->cellForRow(0))) != nullptr;
        }));
        m_app->click(car->isVipButton());
        auto *vipPage = m_app->top<VIPViewController>();
        QVERIFY(vipPage);
        const qint64 placeholder = Image::named(QStringLiteral("升级VIP")).cacheKey();
        QVERIFY(AppHarness::waitFor([&] { return vipPage->bkimageView()->pixmap().cacheKey() != placeholder; }));
        m_app->screenshot(QStringLiteral("e2e_vip_page"));
    }
};

QTEST_MAIN(TestPersonEndToEnd)
#include "tst_person.moc"
