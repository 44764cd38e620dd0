/*
 * Drives wash ordering, an emissions booking and a repair bill against a sandbox started once with
 * payment keys kept in a temporary folder. Each test gets its own AppHarness, pointed at that
 * sandbox and those keys and launched to the tab bar. Screens are made by name through
 * Screens::create and pushed onto the harness's navigation. Every wait goes through
 * AppHarness::waitFor, and payments end in the cashier of the shared AlipayClient, which cleanup
 * resets along with the harness. initTestCase must succeed before init can use the sandbox's URL
 * and the keys.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"
#include "payment/PaymentSteps.h"

#include "account/LoginViewController.h"
#include "booking/PostImageViewController.h"
#include "booking/YuYueCell.h"
#include "booking/YuYueWQVC.h"
#include "payment/PayFixVC.h"
#include "payment/PayMethodTable.h"
#include "platform/AlertController.h"
#include "platform/AlipayClient.h"
#include "platform/NavigationController.h"
#include "platform/PaymentCashier.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shell/Screens.h"
#include "shops/DetailWashController.h"
#include "shops/DetailWeiqiVC.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Ordering a wash, paying an emissions treatment and a repair bill against the sandbox,
// through the shop pages, the forms and the cashier of the payment app, as the demo user.
class TestWashPagesRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keys;
    // One sandbox serves the whole run, so data left by one test is still there for the next; only
    // the harness is made fresh per test.
    SandboxProcess m_sandbox;
    // Recreated in init and reset in cleanup, so no screens or navigation stack carry over between
    // tests.
    std::unique_ptr<AppHarness> m_app;

    // A failed check here returns from this helper only; the calling test carries on, though the
    // failure is already recorded.
    void logIn()
    {
        auto *login = qobject_cast<LoginViewController *>(Screens::create(QStringLiteral("LoginViewController")));
        QVERIFY(login);
        m_app->navigation()->pushViewController(login, false);
        m_app->type(login->username(), QStringLiteral("13800000000"));
        m_app->type(login->password(), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        // Login is judged by the shared IsLogin flag; the second wait then checks that the login
        // screen has been popped, leaving one screen on the stack.
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->isLog; }));
        QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == 1; }));
    }

    // Opens a shop page as the favourites list does: by name, with the shop's id.
    template <class Page> Page *openShop(const QString &name, const QString &shopId)
    {
        // The shop id goes in under "idStr", the key the shop pages read it from.
        ViewController *screen = Screens::create(name, {{QStringLiteral("idStr"), shopId}});
        screen->setHidesBottomBarWhenPushed(true);
        m_app->navigation()->pushViewController(screen, false);
        // A null cast returns null at once; a page whose model never arrives within waitFor's time
        // also returns null, so the caller's QVERIFY(page) covers both.
        auto *page = qobject_cast<Page *>(screen);
        if (page && !AppHarness::waitFor([page] { return page->model().has_value(); }))
            return nullptr;
        return page;
    }

    static bool tapSectionRow(ShopDetailPage *page, int section, int row)
    {
        // Section and row are mapped to the table's flat row through rows()->tableRow before
        // tapping; tapRow's result is returned so the caller can QVERIFY it.
        return AppHarness::tapRow(page->tableView(), page->rows()->tableRow(section, row));
    }

    // Pays in the payment app's cashier once it shows.
    void payInTheCashier(const QString &amount)
    {
        // The cashier exists only once the app has handed the payment over; the label must match
        // exactly, e.g. "¥120.00" for a typed "120".
        QVERIFY(AppHarness::waitFor([] { return AlipayClient::shared().cashier() != nullptr; }));
        PaymentCashier *cashier = AlipayClient::shared().cashier();
        QVERIFY(!cashier->isRefused());
        QCOMPARE(cashier->findChild<QLabel *>(QStringLiteral("cashierAmount"))->text(), amount);
        m_app->click(cashier->findChild<QPushButton *>(QStringLiteral("cashierPayButton")));
    }

private slots:
    void initTestCase()
    {
        // If this fails, QTest runs none of the tests.
        QVERIFY(PaymentSteps::startSandboxWithKeys(m_sandbox, m_keys));
    }

    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(m_sandbox.baseUrl());
        // Keys are set before launchToTabBar so the app starts with them.
        PaymentSteps::useKeys(*m_app, m_keys);
        m_app->launchToTabBar();
    }

    void cleanup()
    {
        m_app.reset();
        // The payment client outlives the harness; without this reset the next test's cashier wait
        // could find this test's cashier.
        AlipayClient::shared().reset();
    }

    // The washing shop's items come with their prices; the second one is ordered and the wash
    // orders open.
    void orderingAWash()
    {
        logIn();
        auto *page = openShop<DetailWashController>(QStringLiteral("DetailWashController"), QStringLiteral("2001"));
        QVERIFY(page);
        QVERIFY(page->washItems().size() >= 2);
        // Items start at row 1 of section 2, so row 2 is the second item; with two items the
        // button sits at row 3, which is the size-plus-one used below.
        QVERIFY(tapSectionRow(page, 2, 2));
        const int buttonRow = page->rows()->tableRow(2, int(page->washItems().size()) + 1);
        // The button only exists once its row has been shown, so the row is scrolled into view
        // first.
        page->tableView()->scrollTo(page->rows()->index(buttonRow));
        QVERIFY(AppHarness::waitFor([page] { return page->payButton() && page->payButton()->isVisible(); }));
        // The button is made when its row first shows, before or after the choice.
        QVERIFY(page->payButton()->text().startsWith(QStringLiteral("确认下单 ¥45.00")));
        m_app->screenshot(QStringLiteral("e2e_washpages_wash_shop"));
        m_app->click(page->payButton());
        // The wash orders screen is recognised by its object name alone.
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen()->objectName() == QLatin1String("WashList"); }));
    }

    // The emissions shop's "立即支付" opens the booking; 120 is paid in the cashier, and once
    // the app is back "支付成功" leads to the tab's first screen.
    void payingAnEmissionsTreatment()
    {
        logIn();
        auto *page = openShop<DetailWeiqiVC>(QStringLiteral("DetailWeiqiVC"), QStringLiteral("2001"));
        QVERIFY(page);
        // Clicking before the button is enabled would do nothing, so the test waits for it.
        QVERIFY(AppHarness::waitFor([page] { return page->yuYueButton()->isEnabled(); }));
        m_app->screenshot(QStringLiteral("e2e_washpages_emissions_shop"));
        m_app->click(page->yuYueButton());
        QVERIFY(AppHarness::waitFor([&] { return m_app->top<YuYueWQVC>() != nullptr; }));
        YuYueWQVC *booking = m_app->top<YuYueWQVC>();
        // The booking carries the shop id the page was opened with.
        QCOMPARE(booking->shopID(), QStringLiteral("2001"));
        m_app->type(booking->priceField(), QStringLiteral("120"));
        m_app->screenshot(QStringLiteral("e2e_washpages_emissions_booking"));
        m_app->click(booking->yuYueButton());

        payInTheCashier(QStringLiteral("¥120.00"));
        QVERIFY(m_app->waitForAlert());
        // The alert appears once the app is back from the cashier.
        QCOMPARE(m_app->alert()->message(), QStringLiteral("支付成功"));
        m_app->tapAlert(QStringLiteral("确定"));
        // One screen left on the stack means the app went back to the tab's first screen.
        QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == 1; }));
    }

    // A repair bill photo and its amount go up; the order is paid through the payment choice
    // and the cashier, and the comment screen follows.
    void payingARepairBill()
    {
        logIn();
        // This screen takes the shop id under "shopid", not "idStr" as the shop pages do.
        ViewController *screen = Screens::create(QStringLiteral("PostImageViewController"),
                                                 {{QStringLiteral("shopName"), QStringLiteral("车之道海淀养护中心")},
                                                  {QStringLiteral("shopid"), QStringLiteral("2002")}});
        screen->setHidesBottomBarWhenPushed(true);
        m_app->navigation()->pushViewController(screen, false);
        auto *repair = qobject_cast<PostImageViewController *>(screen);
        QVERIFY(repair);

        // The temporary folder lasts until the test ends, so the picked file stays readable while
        // the upload runs.
        QTemporaryDir pictures;
        QImage bill(120, 160, QImage::Format_RGB32);
        bill.fill(Qt::white);
        const QString path = pictures.filePath(QStringLiteral("bill.jpg"));
        QVERIFY(bill.save(path, "JPEG"));
        m_app->click(repair->billRow());
        QVERIFY(m_app->waitForAlert());
        // Tapping the bill row asks where the photo comes from; "相册" picks from the album, which
        // pickPhoto then answers with the file.
        m_app->tapAlert(QStringLiteral("相册"));
        QVERIFY(AppHarness::pickPhoto(path));
        QVERIFY(AppHarness::waitFor([repair] { return !repair->billPhoto().isNull(); }));
        // "88.5" comes back in the cashier as "¥88.50".
        m_app->type(repair->moneyField(), QStringLiteral("88.5"));
        m_app->screenshot(QStringLiteral("e2e_washpages_repair_payment"));
        m_app->click(repair->postButton());

        QVERIFY(AppHarness::waitFor([&] { return m_app->top<PayFixVC>() != nullptr; }));
        PayFixVC *choice = m_app->top<PayFixVC>();
        // The payment choice must carry the order id the repair screen got back from posting.
        QCOMPARE(choice->orderid(), repair->orderid());
        QVERIFY(choice->tableView()->payButton());
        m_app->click(choice->tableView()->payButton());
        payInTheCashier(QStringLiteral("¥88.50"));
        QVERIFY(AppHarness::waitFor(
            [&] { return m_app->topScreen()->objectName() == QLatin1String("PingLunViewController"); }));
        // The comment screen takes the order id as a dynamic property.
        QCOMPARE(m_app->topScreen()->property("orderid").toString(), repair->orderid());
    }

    // The inspection shop shows its one service.
    void anInspectionShop()
    {
        // Opened through the common ShopDetailPage type, and without logging in.
        auto *page = openShop<ShopDetailPage>(QStringLiteral("DetailAnnually"), QStringLiteral("2002"));
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("商铺"));
        // Section 1, row 1 is the one service row; its text is read from the model, not from a
        // cell.
        QCOMPARE(page->rows()->index(page->rows()->tableRow(1, 1)).data().toString(), QStringLiteral("审车"));
        m_app->screenshot(QStringLiteral("e2e_washpages_inspection_shop"));
    }
};

QTEST_MAIN(TestWashPagesRoad)
#include "tst_washpages.moc"
