/*
 * Exercises the booking screen YuYueViewController against a SandboxProcess that is created in
 * initTestCase and destroyed in cleanupTestCase. All four tests share it, so a voucher used in one
 * is gone for later ones. Each test builds its own AppHarness on the stack and starts it through
 * launch(), which points it at the sandbox, fixes the location, stores a session token and sets
 * isCar. The booking is reached either directly from Screens::create with a fixed shop and
 * package, or through the home page, shop list and shop page as a user would. Every total checked
 * is the package price 398.50 less the chosen voucher.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "account/MyFavouriteViewController.h"
#include "booking/ChooseDJQ.h"
#include "booking/YuYueCell.h"
#include "booking/YuYueViewController.h"
#include "orders/MyTokeitViewController.h"
#include "platform/AlertController.h"
#include "platform/DatePicker.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"
#include "shops/CareViewController.h"
#include "shops/DetailCareViewController.h"
#include "shops/ShopDetailRows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

// Booking a maintenance package against the real sandbox: the proposed voucher, another one
// chosen, the date panel, the order placed; the VIP offer for the account without VIP; the
// favourites and vouchers of the demo account. Each screen is kept as a screenshot.
class TestBooking : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    // launch() stores one of these under the username default: the first serves three tests, the
    // second only the VIP test.
    const QString m_demoToken = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");
    const QString m_secondToken = QStringLiteral("9b4e1d7c2a6f4e8b0d3c5a7f9e1b2d4c");

    void launch(AppHarness &app, const QString &token)
    {
        // Every setting is applied before launchToTabBar. isCar is set after it, so nothing done
        // during launch can override it.
        app.useServer(m_sandbox->baseUrl());
        app.setConfig(QStringLiteral("location/fixed"), QStringLiteral("39.827002,116.289711"));
        app.setStoredDefault(QStringLiteral("username"), token);
        app.launchToTabBar();
        app.tabBar()->setSelectedIndex(2);
        IsLogin::sharedManager()->isCar = true;
    }

    // Pushes through the login gate from whatever screen is on top.
    static void push(AppHarness &app, ViewController *screen) { LoginGate::push(app.topScreen(), screen); }

    // The booking as a person reaches it: the maintenance tile on the home page, the first
    // shop of the list, its second package and "预约".
    static YuYueViewController *openBookingFromShop(AppHarness &app)
    {
        // Each step waits for its data before tapping and returns null at the first failure, so
        // the caller needs a single QVERIFY.
        app.tabBar()->setSelectedIndex(0);
        auto *home = app.navigation()->topViewController();
        app.click(home->findChild<QAbstractButton *>(QStringLiteral("button1")));
        auto *list = app.top<CareViewController>();
        if (!list || !AppHarness::waitFor([list] { return !list->dataArray().isEmpty(); })
            || !AppHarness::tapRow(list->tableView(), 0))
            return nullptr;
        auto *page = app.top<DetailCareViewController>();
        // At least two packages must be loaded before the package row is tapped.
        if (!page || !AppHarness::waitFor([page] { return page->jiyouArray().size() >= 2; })
            || !AppHarness::tapRow(page->tableView(), page->rows()->tableRow(1, 2)))
            return nullptr;
        app.click(page->yuYueButton());
        return app.top<YuYueViewController>();
    }

    YuYueViewController *openBooking(AppHarness &app, const QString &carId, const QString &plate)
    {
        // The screen is created by class name, with its properties given as a map; qobject_cast
        // yields null if that name builds another type. The price 398.50 set here is the base of
        // every total below.
        auto *booking = qobject_cast<YuYueViewController *>(Screens::create(
            QStringLiteral("YuYueViewController"),
            {{QStringLiteral("shopName"), QStringLiteral("岚舟养车丰台旗舰店")},
             {QStringLiteral("shopID"), QStringLiteral("1001")},
             {QStringLiteral("car_id"), carId},
             {QStringLiteral("car_no"), plate},
             {QStringLiteral("jiYouDict"), QVariantMap{{QStringLiteral("jiyou_id"), QStringLiteral("303")},
                                                      {QStringLiteral("jiyou_name"), QStringLiteral("全合成保养 5W-40 4L + 机滤 + 空滤")},
                                                      {QStringLiteral("jiyou_price"), QStringLiteral("398.50")}}}}));
        push(app, booking);
        return booking;
    }

private slots:
    void initTestCase()
    {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), "velmora-sandbox did not start");
    }

    void cleanupTestCase() { m_sandbox.reset(); }

    void bookAMaintenancePackage()
    {
        AppHarness app;
        launch(app, m_demoToken);
        YuYueViewController *booking = openBooking(app, QStringLiteral("2"), QStringLiteral("鲁B6K789"));
        // The largest voucher is proposed at once.
        QVERIFY(AppHarness::waitFor([booking] { return booking->voucherRow()->priceLabel()->text() == QStringLiteral("- ¥50"); }));
        // 398.50 less the proposed 50 gives 348.50.
        QCOMPARE(booking->allMoneyLabel()->text(), QStringLiteral("   实付: ¥348.50"));
        QVERIFY(!app.alert());
        app.type(booking->phoneField(), QStringLiteral("13800000000"));
        app.type(booking->roadField(), QStringLiteral("36000"));
        app.screenshot(QStringLiteral("booking_form"));

        // The booking day from the date panel.
        app.click(booking->formRow(2));
        DatePicker *picker = booking->datePicker();
        // The date panel slides up and counts as fully shown when its y equals the screen height
        // less its own height.
        QVERIFY(AppHarness::waitFor([booking, picker] { return picker->y() == booking->height() - picker->height(); }));
        picker->wheels()->setCurrentSection(QDateTimeEdit::DaySection);
        // Up on the day section steps the date by one day, and the time field is already filled
        // while the panel is still open.
        QTest::keyClick(picker->wheels(), Qt::Key_Up);
        QVERIFY(!booking->timeField()->text().isEmpty());
        app.screenshot(QStringLiteral("booking_date_panel"));
        app.click(picker->doneButton());
        // Done keeps the picker's date and writes it as yyyy-MM-dd.
        QCOMPARE(booking->timeField()->text(), picker->date().toString(QStringLiteral("yyyy-MM-dd")));

        // Another voucher.
        app.click(booking->voucherRow());
        auto *choice = app.top<ChooseDJQ>();
        QVERIFY(choice);
        // Row 2 must exist before it is tapped, and choosing it pops back to the booking.
        QVERIFY(AppHarness::waitFor([choice] { return choice->tableView()->cellForRow(2); }));
        app.screenshot(QStringLiteral("booking_voucher_choice"));
        QVERIFY(AppHarness::tapRow(choice->tableView(), 2));
        QVERIFY(AppHarness::waitFor([&] { return app.topScreen() == booking; }));
        QCOMPARE(booking->voucherRow()->priceLabel()->text(), QStringLiteral("- ¥20.50"));
        // 398.50 less 20.50 gives 378.00.
        QCOMPARE(booking->allMoneyLabel()->text(), QStringLiteral("   实付: ¥378.00"));

        app.click(booking->tiJiaoButton());
        QVERIFY(AppHarness::waitFor([&] { return app.topScreen() != booking; }));
        // The order list that follows a submitted booking is recognised by its object name.
        QCOMPARE(app.topScreen()->objectName(), QStringLiteral("BaoYangListViewController"));

        // The voucher is used up: a new booking no longer offers it.
        app.navigation()->popViewController(false);
        YuYueViewController *again = openBooking(app, QStringLiteral("2"), QStringLiteral("鲁B6K789"));
        QVERIFY(AppHarness::waitFor([again] { return again->djqArray().size() == 2; }));
        for (const QJsonValue &voucher : again->djqArray())
            QVERIFY(voucher.toObject().value(QLatin1String("djq_id")).toString() != QLatin1String("503"));
    }

    // The booking by keyboard alone. The mileage typed, Tab to "提交订单" and Enter: the
    // sandbox refuses a booking without a telephone number, and the alert closed with Enter
    // gives the focus back to "提交订单", so a further Enter asks again instead of leaving the
    // booking and what was typed. The voucher list opened with Enter and left with Esc or its
    // back button, or with a voucher chosen, gives the focus back to the voucher row.
    void theKeyboardKeepsItsPlaceInTheBooking()
    {
        AppHarness app;
        launch(app, m_demoToken);
        YuYueViewController *booking = openBookingFromShop(app);
        QVERIFY(booking);
        // The back title ‹ 商铺 shows that the booking was pushed from the shop page.
        QCOMPARE(app.navigation()->navigationBar()->backButton()->text(), QStringLiteral("‹ 商铺"));
        // The vouchers are loaded and no alert is showing, so any later alert comes only from
        // submitting.
        QVERIFY(AppHarness::waitFor([booking] { return !booking->djqArray().isEmpty(); }));
        QVERIFY(!app.alert());

        QVERIFY(app.tabTo(booking->roadField()));
        // tabTo has put the focus on the mileage field, so the keys are sent to the focus widget.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("36000"));
        QCOMPARE(booking->roadField()->text(), QStringLiteral("36000"));
        QVERIFY(app.tabTo(booking->tiJiaoButton()));
        // Two rounds: the second proves that closing the first alert with Enter left the booking
        // in place with the focus on the submit button.
        for (int round = 0; round < 2; ++round) {
            app.pressKey(Qt::Key_Return);
            QVERIFY(app.waitForAlert());
            QCOMPARE(app.alert()->message(), QStringLiteral("请填写联系方式"));
            app.pressKey(Qt::Key_Return);
            QVERIFY(!app.alert());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(booking->tiJiaoButton()));
        }
        app.screenshot(QStringLiteral("booking_focus_back_on_submit"));
        QCOMPARE(app.topScreen(), booking);
        QCOMPARE(booking->roadField()->text(), QStringLiteral("36000"));

        // The voucher list, left three ways.
        const QList<std::function<void()>> leaves{
            [&] { app.pressKey(Qt::Key_Escape); },
            [&] {
                QVERIFY(app.tabTo(app.navigation()->navigationBar()->backButton()));
                app.pressKey(Qt::Key_Return);
            },
            [&] {
                auto *choice = app.top<ChooseDJQ>();
                QVERIFY(AppHarness::waitFor([choice] { return choice->tableView()->cellForRow(1); }));
                QVERIFY(app.tabTo(choice->tableView()));
                app.pressKey(Qt::Key_Down);
                app.pressKey(Qt::Key_Return);
            }};
        for (const auto &leave : leaves) {
            QVERIFY(app.tabTo(booking->voucherRow()));
            app.pressKey(Qt::Key_Return);
            QVERIFY(app.top<ChooseDJQ>());
            // QVERIFY inside a lambda returns only from that lambda. A failure there is caught
            // here and ends the test before the focus checks run on a wrong screen.
            leave();
            if (QTest::currentTestFailed())
                return;
            QVERIFY(AppHarness::waitFor([&] { return app.topScreen() == booking; }));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(booking->voucherRow()));
        }
        // The last way chose a voucher other than the one proposed, and the typed mileage survived
        // all three trips.
        QVERIFY(booking->voucherRow()->priceLabel()->text() != QStringLiteral("- ¥50"));
        QCOMPARE(booking->roadField()->text(), QStringLiteral("36000"));
        app.screenshot(QStringLiteral("booking_focus_back_on_voucher_row"));
    }

    void accountWithoutVipIsOfferedTheUpgrade()
    {
        AppHarness app;
        launch(app, m_secondToken);
        YuYueViewController *booking = openBooking(app, QStringLiteral("3"), QStringLiteral("鲁C2M618"));
        // With the second token and car 3, the VIP offer appears as soon as the booking opens.
        QVERIFY(app.waitForAlert());
        QCOMPARE(app.alert()->message(), QStringLiteral("您不是VIP用户,升级成为VIP可享受免费保养服务"));
        app.screenshot(QStringLiteral("booking_vip_offer"));
        // Declining with 有钱任性 applies no voucher: the row reads 选择 and the total stays at the full
        // 398.50.
        app.tapAlert(QStringLiteral("有钱任性"));
        QCOMPARE(booking->voucherRow()->priceLabel()->text(), QStringLiteral("选择"));
        QCOMPARE(booking->allMoneyLabel()->text(), QStringLiteral("   实付: ¥398.50"));
    }

    void favouritesAndVouchers()
    {
        AppHarness app;
        launch(app, m_demoToken);
        auto *favourites = new MyFavouriteViewController;
        push(app, favourites);
        // The first page holds ten favourites. After scrolling to the bottom, the footer's button
        // loads two more.
        QVERIFY(AppHarness::waitFor([favourites] { return favourites->dataArray().size() == 10 && favourites->tableView()->cellForRow(0); }));
        app.screenshot(QStringLiteral("favourites"));
        favourites->tableView()->scrollToBottom();
        QTest::mouseClick(favourites->tableView()->tableFooterView()->findChild<QPushButton *>(), Qt::LeftButton);
        QVERIFY(AppHarness::waitFor([favourites] { return favourites->dataArray().size() == 12; }));
        QCOMPARE(favourites->dataArray().first().type, QStringLiteral("baoyang"));

        // The favourites are popped without animation, so the voucher list is pushed from the
        // screen below and must show five vouchers.
        app.navigation()->popViewController(false);
        auto *vouchers = new MyTokeitViewController;
        push(app, vouchers);
        QVERIFY(AppHarness::waitFor([vouchers] { return vouchers->dataArray().size() == 5 && vouchers->tableView()->cellForRow(0); }));
        app.screenshot(QStringLiteral("vouchers"));
    }
};

QTEST_MAIN(TestBooking)
#include "tst_booking.moc"
