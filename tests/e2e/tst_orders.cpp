/*
 * Walks a maintenance order through its whole life in the UI against a sandbox that holds a
 * signing key pair and sends the shop's photos with no delay. init builds a fresh harness for each
 * case, logged in by a stored session token, on the third tab and with the car flag set; cleanup
 * destroys it. The main case books through YuYueViewController and follows the order in
 * DetailBaoYangList from unpaid through photos and comment to done, paying in the Alipay cashier.
 * It then checks that the order moved from the first page of the list to the second. Two more
 * cases check that keyboard focus returns to a list and that each history list shows rows.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"
#include "payment/PaymentSteps.h"
#include "orders/OrderSteps.h"

#include "booking/YuYueCell.h"
#include "booking/YuYueViewController.h"
#include "orders/BaoYangListViewController.h"
#include "orders/DetailBaoYangList.h"
#include "orders/DetailBaoYangRows.h"
#include "orders/OrderListPage.h"
#include "orders/OrderTabsViewController.h"
#include "orders/PingLunViewController.h"
#include "orders/RatingControl.h"
#include "orders/StausView.h"
#include "orders/WeiXiuListVC.h"
#include "payment/PayFixVC.h"
#include "payment/PayMethodTable.h"
#include "platform/AlipayClient.h"
#include "platform/DatePicker.h"
#include "platform/NavigationController.h"
#include "platform/PaymentCashier.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The order road against the sandbox: a maintenance package booked and paid, found in
// "进行中", opened, its photos confirmed, commented, and found in "已完成"; every list of the
// demo account's history. Each screen is kept as a screenshot.
class TestOrdersRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keys;
    // One sandbox serves every case, so the order booked by one case stays in the sandbox for the
    // cases after it.
    SandboxProcess m_sandbox;
    // Made anew in init and destroyed in cleanup, so no screen or state carries over between
    // cases.
    std::unique_ptr<AppHarness> m_app;
    // Stored as the username default before launch; the string is used as given.
    const QString m_demoToken = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");

    // True once neither page of a tabbed list is still loading; it says nothing about rows, so
    // callers also wait for a cell.
    static bool pagesArrived(OrderTabsViewController *list)
    {
        return !list->page1()->paging().isLoading() && !list->page2()->paging().isLoading();
    }

    // Books the package of the Toyota (no VIP) at a maintenance shop; the booking opens the
    // maintenance order list.
    void book()
    {
        // The package costs 168.00; less the 50 voucher awaited below, this gives the 118.00 paid
        // amount the detail and the cashier must show later.
        auto *booking = qobject_cast<YuYueViewController *>(Screens::create(
            QStringLiteral("YuYueViewController"),
            {{QStringLiteral("shopName"), QStringLiteral("洁车坊朝阳养护中心")},
             {QStringLiteral("shopID"), QStringLiteral("2003")},
             {QStringLiteral("car_id"), QStringLiteral("2")},
             {QStringLiteral("car_no"), QStringLiteral("鲁B6K789")},
             {QStringLiteral("jiYouDict"), QVariantMap{{QStringLiteral("jiyou_id"), QStringLiteral("301")},
                                                      {QStringLiteral("jiyou_name"), QStringLiteral("基础保养 矿物机油 4L + 机滤")},
                                                      {QStringLiteral("jiyou_price"), QStringLiteral("168.00")}}}}));
        // LoginGate::push puts the booking over whatever screen is on top now.
        LoginGate::push(m_app->topScreen(), booking);
        // The voucher row is filled by a request; waiting for it keeps the submit from going out
        // before the discount is known.
        QVERIFY(AppHarness::waitFor([booking] { return booking->voucherRow()->priceLabel()->text() == QStringLiteral("- ¥50"); }));
        m_app->type(booking->phoneField(), QStringLiteral("13800000000"));
        m_app->type(booking->roadField(), QStringLiteral("61800"));
        // Form row 2 opens the date panel, which slides up before the picker can be used.
        m_app->click(booking->formRow(2));
        QVERIFY(AppHarness::waitFor([booking] { return booking->isPanelUp(); }));
        // With the day section current, Key_Up steps the date forward by one day.
        booking->datePicker()->wheels()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(booking->datePicker()->wheels(), Qt::Key_Up);
        // Done confirms the chosen date and closes the panel.
        m_app->click(booking->datePicker()->doneButton());
        m_app->click(booking->tiJiaoButton());
        // A successful submit opens the maintenance order list, which the case uses next.
        QVERIFY(AppHarness::waitFor([this] { return m_app->top<BaoYangListViewController>() != nullptr; }));
    }

    // Returns the detail on top once its model reaches the given status, or null when there is no
    // detail or the status does not arrive within waitFor's limit.
    DetailBaoYangList *detailAt(int status)
    {
        auto *detail = m_app->top<DetailBaoYangList>();
        // The short-circuit keeps waitFor from running with a null detail.
        if (!detail || !AppHarness::waitFor([detail, status] { return detail->model().status() == status; }))
            return nullptr;
        return detail;
    }

private slots:
    void initTestCase()
    {
        // The shop's photos come as soon as an order is paid.
        QVERIFY(PaymentSteps::startSandboxWithKeys(m_sandbox, m_keys, {QStringLiteral("--photo-delay"), QStringLiteral("0")}));
    }

    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(m_sandbox.baseUrl());
        PaymentSteps::useKeys(*m_app, m_keys);
        m_app->setConfig(QStringLiteral("location/fixed"), QStringLiteral("39.827002,116.289711"));
        m_app->setStoredDefault(QStringLiteral("username"), m_demoToken);
        m_app->launchToTabBar();
        // Index 2 selects the third tab before any case pushes screens.
        m_app->tabBar()->setSelectedIndex(2);
        // The car flag is set directly, so screens reading it see a car without waiting for the
        // home page's reload.
        IsLogin::sharedManager()->isCar = true;
    }

    void cleanup() { m_app.reset(); }

    void bookPayConfirmCommentAndFindItDone()
    {
        book();
        auto *list = m_app->top<BaoYangListViewController>();
        // Both pages must have finished loading and row 0 must exist before the record is read.
        QVERIFY(AppHarness::waitFor([list] { return pagesArrived(list) && list->tableView1()->cellForRow(0); }));
        // Newest first: the order just placed, waiting for its payment.
        const BaoYangListModel placed = list->dataArray1()->recordAt(0);
        QCOMPARE(placed.baoyang_status_str, QStringLiteral("待支付"));
        QCOMPARE(placed.car_no, QStringLiteral("鲁B6K789"));
        QCOMPARE(placed.shop_name, QStringLiteral("洁车坊朝阳养护中心"));
        m_app->screenshot(QStringLiteral("e2e_orders_baoyang_in_progress"));

        QVERIFY(AppHarness::tapRow(list->tableView1(), 0));
        // Status 1 is the stage whose button reads 立即支付, as the next checks confirm.
        DetailBaoYangList *detail = detailAt(1);
        QVERIFY(detail);
        // The detail opened from row 0 is the same order the list showed first.
        QCOMPARE(detail->bookid, placed.order_id);
        QCOMPARE(detail->tiJiaoButton()->text(), QStringLiteral("立即支付"));
        QCOMPARE(detail->model().shifu_price, QStringLiteral("118.00"));
        m_app->screenshot(QStringLiteral("e2e_orders_detail_unpaid"));

        // Pay with Alipay in the cashier; back in front, the detail learns the new status.
        m_app->click(detail->tiJiaoButton());
        auto *pay = m_app->top<PayFixVC>();
        QVERIFY(pay);
        m_app->click(pay->tableView()->payButton());
        // The cashier appears only after the payment request, hence the wait.
        QVERIFY(AppHarness::waitFor([] { return AlipayClient::shared().cashier() != nullptr; }));
        // The cashier shows the detail's paid amount, 118.00, with the currency sign.
        QCOMPARE(AlipayClient::shared().cashier()->findChild<QLabel *>(QStringLiteral("cashierAmount"))->text(),
                 QStringLiteral("¥118.00"));
        m_app->click(AlipayClient::shared().cashier()->findChild<QPushButton *>(QStringLiteral("cashierPayButton")));
        // With the photo delay at 0, the order reaches the photo stage right after payment;
        // detailAt reads the top screen again, which is still the same detail.
        QVERIFY(detailAt(DetailBaoYangListModel::Photos));
        QCOMPARE(detail->tiJiaoButton()->text(), QStringLiteral("确认照片"));
        m_app->screenshot(QStringLiteral("e2e_orders_detail_photos"));

        // The shop's two photos.
        QVERIFY(AppHarness::tapRow(detail->tableView(), DetailBaoYangRows::PhotosRow));
        // The photo screen is checked by object name and property, without its class.
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("ShowImageView"));
        QCOMPARE(m_app->topScreen()->property("imageArray").toStringList().size(), 2);
        // Gives the image view a moment before the screenshot.
        QTest::qWait(300);
        m_app->screenshot(QStringLiteral("e2e_orders_photos"));
        m_app->navigation()->popViewController(false);

        // Confirming the photos moves the order to the comment stage.
        m_app->click(detail->tiJiaoButton());
        QVERIFY(detailAt(DetailBaoYangListModel::ToComment));
        m_app->screenshot(QStringLiteral("e2e_orders_detail_to_comment"));

        m_app->click(detail->tiJiaoButton());
        auto *comment = m_app->top<PingLunViewController>();
        QVERIFY(comment);
        RatingControl *stars = comment->rating();
        // A real mouse click at the centre of star rect 4, mapped into window coordinates, goes
        // through the same path a user's tap does.
        AppHarness::clickAt(m_app->window(), stars->mapTo(m_app->window(), stars->starRect(4).center()));
        OrderSteps::typeText(comment->textView(), QStringLiteral("师傅很专业"));
        m_app->screenshot(QStringLiteral("e2e_orders_comment"));
        m_app->click(comment->button());
        // Sending the comment pops back to the same detail object, which then must report Done.
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == detail; }));
        QVERIFY(detailAt(DetailBaoYangListModel::Done));
        QCOMPARE(detail->tiJiaoButton()->text(), QStringLiteral("已完成"));
        // A done order's button stays visible but is disabled.
        QVERIFY(!detail->tiJiaoButton()->isEnabled());
        m_app->screenshot(QStringLiteral("e2e_orders_detail_done"));

        // The list behind was reloaded: the order is now the newest done one.
        m_app->navigation()->popViewController(false);
        // The right button switches to the second page; finishAnimation ends the scroll at once so
        // the second table is in place.
        m_app->click(list->staus()->rightButton());
        list->scrollView()->finishAnimation();
        QVERIFY(AppHarness::waitFor([list] { return pagesArrived(list) && list->tableView2()->cellForRow(0); }));
        QCOMPARE(list->dataArray2()->recordAt(0).order_id, placed.order_id);
        QCOMPARE(list->dataArray2()->recordAt(0).baoyang_status_str, QStringLiteral("已完成"));
        // The order must also have left the first page, not only appeared on the second.
        for (const BaoYangListModel &order : list->dataArray1()->records())
            QVERIFY(order.order_id != placed.order_id);
        m_app->screenshot(QStringLiteral("e2e_orders_baoyang_done"));
    }

    // An order opened from its list by keyboard and left with Esc gives the focus back to the
    // list, on the same row, so that Enter opens it again.
    void anOrderLeftByKeyboardGivesTheFocusBackToItsList()
    {
        // qobject_cast gives null if this screen name builds no tabbed list, which the next check
        // catches.
        auto *list = qobject_cast<OrderTabsViewController *>(Screens::create(QStringLiteral("BaoXianListViewController")));
        QVERIFY(list);
        LoginGate::push(m_app->topScreen(), list);
        TableView *table = list->tableView1();
        // Row 1 must exist so that Key_Down has a row to move to.
        QVERIFY(AppHarness::waitFor([table] { return table->cellForRow(1); }));
        QVERIFY(AppHarness::tabTo(table));
        m_app->pressKey(Qt::Key_Down);
        const int row = table->currentIndex().row();
        QVERIFY(row >= 0);
        // Two rounds show that focus comes back on each return, not only the first.
        for (int round = 0; round < 2; ++round) {
            m_app->pressKey(Qt::Key_Return);
            QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != list; }));
            QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("DetailBaoXian"));
            m_app->pressKey(Qt::Key_Escape);
            QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == list; }));
            // After Esc the focus is on the table itself and on the row chosen before.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(table));
            QCOMPARE(table->currentIndex().row(), row);
        }
    }

    // Every list of the demo account's history shows its rows.
    void everyList_data()
    {
        // donePage picks the second page of a tabbed list; lists without tabs use their single
        // table.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("donePage");
        QTest::newRow("washing") << "WashList" << false;
        QTest::newRow("washing done") << "WashList" << true;
        QTest::newRow("insurance") << "BaoXianListViewController" << false;
        QTest::newRow("insurance done") << "BaoXianListViewController" << true;
        // These two screens are lists without tabs, so only the true value is listed for them.
        QTest::newRow("emissions") << "WeiQiListVC" << true;
        QTest::newRow("repairs") << "WeiXiuListVC" << true;
    }

    void everyList()
    {
        QFETCH(QString, screen);
        QFETCH(bool, donePage);
        ViewController *list = Screens::create(screen);
        LoginGate::push(m_app->topScreen(), list);
        TableView *table = nullptr;
        // Tabbed lists switch pages by the right button; any other screen is taken as a list
        // without tabs.
        if (auto *tabs = qobject_cast<OrderTabsViewController *>(list)) {
            if (donePage) {
                m_app->click(tabs->staus()->rightButton());
                tabs->scrollView()->finishAnimation();
            }
            table = donePage ? tabs->tableView2() : tabs->tableView1();
        } else {
            table = qobject_cast<DoneOrderListViewController *>(list)->tableView();
        }
        QVERIFY(AppHarness::waitFor([table] { return table->cellForRow(0); }));
        // A short pause before the screenshot.
        QTest::qWait(100);
        // For example, WashList with donePage gives e2e_orders_WashList_done.
        m_app->screenshot(QStringLiteral("e2e_orders_%1%2").arg(screen, donePage ? QStringLiteral("_done") : QString()));
    }
};

QTEST_MAIN(TestOrdersRoad)
#include "tst_orders.moc"
