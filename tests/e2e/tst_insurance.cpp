/*
 * Walks one insurance order from the quote request to the uploaded photos against a sandbox that
 * initTestCase starts once, with payment keys and a quote delay. init() gives each test function a
 * fresh AppHarness logged in through the stored token, and cleanup() destroys it.
 * fromQuoteToPhotos must run its steps in order, since each acts on the order the step before
 * made: form, list, detail, cashier and photo screen. waitForStatus links the steps by reading the
 * detail's last row, the status row, and nudging the detail to reload until the sandbox has moved
 * the order on.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"
#include "support/SandboxProcess.h"
#include "payment/PaymentSteps.h"

#include "insurance/InsuranceFixtures.h"

#include "insurance/DetailBaoXian.h"
#include "insurance/DetailBaoXianBigCell.h"
#include "insurance/DetailNsuranceCell.h"
#include "insurance/NsuranceViewController.h"
#include "insurance/PostImageVC.h"
#include "insurance/XZCollCell.h"
#include "account/PersonViewController.h"
#include "orders/BaoXianListViewController.h"
#include "payment/PayBaoXianVC.h"
#include "payment/PayMethodTable.h"
#include "platform/AlertController.h"
#include "platform/AlipayClient.h"
#include "platform/DatePicker.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PaymentCashier.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The insurance road against the sandbox: the demo user asks for a quote from the home page,
// waits for the sandbox's quotes, pays with a mailing address through the cashier and uploads
// the document photos until the sandbox has them all.
class TestInsuranceRoad : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keys;
    // Holds the generated photo files; the directory and its files go when the test object is
    // destroyed.
    QTemporaryDir m_photos;
    // Constructed with the test object but started only in initTestCase.
    SandboxProcess m_sandbox;
    // Recreated in init() and reset in cleanup(), so no app state carries from one test function
    // to the next.
    std::unique_ptr<AppHarness> m_app;

    // The status row of the detail on screen now.
    DetailBaoXianBigCell *statusRow(DetailBaoXian *detail)
    {
        // An empty table gives null. Otherwise the last row is scrolled into view and events are
        // handled so its cell is laid out before cellForRow is asked for it; the cast gives null
        // if that row is not a status cell.
        const int rows = detail->tableView()->model()->rowCount();
        if (rows == 0)
            return nullptr;
        detail->tableView()->scrollTo(detail->tableView()->model()->index(rows - 1, 0));
        QCoreApplication::processEvents();
        return qobject_cast<DetailBaoXianBigCell *>(detail->tableView()->cellForRow(rows - 1));
    }

    // Waits until the order shows `title`; with comeBack, comes back to the app now and then as
    // a person would, which reloads the order. Once it shows, no reload is under way, so the
    // rows stay as they are.
    bool waitForStatus(DetailBaoXian *detail, const QString &title, bool comeBack = true)
    {
        return AppHarness::waitFor([&] {
            // Each poll refuses while an order reload request is still out, so the title is never
            // read from rows about to be replaced.
            if (pendingRequests(QStringLiteral("get_user_orders_info")) > 0)
                return false;
            DetailBaoXianBigCell *row = statusRow(detail);
            if (row && row->goToPayButton()->text() == title)
                return true;
            // Posting listStatusChange makes the detail reload; the 200 ms wait spaces these
            // reloads out between polls.
            if (comeBack)
                NotificationCenter::defaultCenter().post(QStringLiteral("listStatusChange"));
            QTest::qWait(200);
            return false;
        });
    }

    void pickFromLibrary(QAbstractButton *opener, const QString &path)
    {
        // The opener brings up a choice alert, the library entry is tapped, and the harness
        // supplies the file at path. QVERIFY here returns only from this helper, so a failure is
        // recorded but the caller carries on.
        m_app->click(opener);
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("相册"));
        QVERIFY(m_app->pickPhoto(path));
    }

private slots:
    void initTestCase()
    {
        // The same m_keys directory goes to the sandbox here and to each app in init() through
        // useKeys.
        QVERIFY(PaymentSteps::startSandboxWithKeys(m_sandbox, m_keys, {QStringLiteral("--quote-delay"), QStringLiteral("1")}));
    }

    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(m_sandbox.baseUrl());
        PaymentSteps::useKeys(*m_app, m_keys);
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        // The stored token logs the demo user in at launch, so every test function starts signed
        // in.
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"));
        m_app->launch();
    }

    void cleanup() { m_app.reset(); }

    void fromQuoteToPhotos()
    {
        // The home page lets a user with a car through to the form.
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->isCar; }));
        QAbstractButton *entry = m_app->find<QAbstractButton>(QStringLiteral("button4"));
        QVERIFY(entry);
        m_app->click(entry);
        auto *form = m_app->top<NsuranceViewController>();
        QVERIFY(form);
        // The kind cells come from the server, and all ten must be there before the first two are
        // tapped.
        QVERIFY(AppHarness::waitFor([&] { return form->kindCells().size() == 10; }));

        // The second company is chosen and its name is kept, to be matched against the new order
        // on the list.
        m_app->click(form->companyItems().at(1));
        const QString company = form->companyItems().at(1)->bxName()->text();
        m_app->type(form->nameFiled(), QStringLiteral("张三"));
        m_app->type(form->phoneFiled(), QStringLiteral("13800000000"));
        m_app->type(form->idnoField(), QStringLiteral("37010219900101123X"));
        m_app->click(form->kindCells().at(0)->addNsurance());
        m_app->click(form->kindCells().at(1)->addNsurance());
        // Opens the amount panel of the second kind and picks its second row once the panel is up.
        m_app->click(form->kindCells().at(1)->amountButton());
        QTRY_VERIFY(form->isAmountPanelUp());
        QVERIFY(AppHarness::tapRow(form->onePickerView(), 1));
        m_app->click(form->dateRow());
        QTRY_VERIFY(form->isDatePanelUp());
        // Moves the date wheel on by one day before confirming.
        form->datePicker()->wheels()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(form->datePicker()->wheels(), Qt::Key_Up);
        m_app->click(form->datePicker()->doneButton());
        pickFromLibrary(form->cardRow(), InsuranceFixtures::photoFile(m_photos.path(), QStringLiteral("licence.jpg"),
                                                                        QSize(120, 80), Qt::darkBlue));
        QTRY_VERIFY(!form->cardImage().isNull());
        m_app->screenshot(QStringLiteral("e2e_insurance_form"));
        m_app->click(form->guJiaButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("提交成功，请等待报价"));
        // Tapping OK closes the form. The QPointer turns null when the form is destroyed, which is
        // what QTRY_VERIFY waits for.
        QPointer<NsuranceViewController> submitted(form);
        m_app->tapAlert(QStringLiteral("确定"));
        QTRY_VERIFY(!submitted);

        // The new order, newest first on the insurance list of the person centre.
        m_app->tabBar()->setSelectedIndex(2);
        auto *person = m_app->top<PersonViewController>();
        QVERIFY(person);
        QVERIFY(AppHarness::tapRow(person->tableView1(), 2));
        auto *list = m_app->top<BaoXianListViewController>();
        QVERIFY(list);
        QVERIFY(AppHarness::waitFor([list] { return list->tableView1()->cellForRow(0) != nullptr; }));
        const BaoXianListModel newest = list->dataArray1()->recordAt(0);
        QCOMPARE(newest.gs_name, company);
        // Either of two statuses is accepted here.
        QVERIFY(newest.baoxian_status == QLatin1String("1") || newest.baoxian_status == QLatin1String("2"));
        m_app->screenshot(QStringLiteral("e2e_insurance_list"));
        QVERIFY(AppHarness::tapRow(list->tableView1(), 0));
        auto *detail = m_app->top<DetailBaoXian>();
        QVERIFY(detail);
        const QString orderId = newest.order_id;
        QCOMPARE(detail->property("idStr").toString(), orderId);
        // Waits until the quote arrives and the status button offers payment; the detail then has
        // four rows and the quoted total that the cashier must show again.
        QVERIFY(waitForStatus(detail, QStringLiteral("立即支付")));
        QCOMPARE(detail->tableView()->model()->rowCount(), 4);
        QCOMPARE(statusRow(detail)->allMoney()->text(), QStringLiteral("¥2377.00"));
        m_app->screenshot(QStringLiteral("e2e_insurance_detail_quoted"));

        // Paid with a mailing address through the cashier.
        m_app->click(statusRow(detail)->goToPayButton());
        auto *pay = m_app->top<PayBaoXianVC>();
        QVERIFY(pay);
        QCOMPARE(pay->bookid(), orderId);
        QTest::keyClicks(pay->tableView()->addrField(), QStringLiteral("Jinan Lixia Road 88"));
        m_app->click(pay->tableView()->payButton());
        // The cashier comes up asynchronously and must show the same total; once paid it goes away
        // and the detail is back on top.
        QVERIFY(AppHarness::waitFor([] { return AlipayClient::shared().cashier() != nullptr; }));
        QCOMPARE(AlipayClient::shared().cashier()->findChild<QLabel *>(QStringLiteral("cashierAmount"))->text(),
                 QStringLiteral("¥2377.00"));
        m_app->click(AlipayClient::shared().cashier()->findChild<QPushButton *>(QStringLiteral("cashierPayButton")));
        QVERIFY(AppHarness::waitFor([] { return AlipayClient::shared().cashier() == nullptr; }));
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(detail));
        QVERIFY(waitForStatus(detail, QStringLiteral("支付成功,请上传照片")));
        m_app->screenshot(QStringLiteral("e2e_insurance_detail_paid"));

        // The five photos of an order without the damage cover.
        m_app->click(statusRow(detail)->goToPayButton());
        auto *photos = m_app->top<PostImageVC>();
        QVERIFY(photos);
        // The photo count comes from the server, so it is waited for before the five slots are
        // filled.
        QVERIFY(AppHarness::waitFor([&] { return photos->sumCount() == 5; }));
        // Each slot is scrolled into view before its button is used; slots 0 to 3 wait for their
        // sent label, while the fifth ends in the all-sent alert checked after the loop.
        for (int slot = 0; slot < 5; ++slot) {
            photos->scrollToPage(slot);
            pickFromLibrary(photos->uploadButton(slot),
                            InsuranceFixtures::photoFile(m_photos.path(), QStringLiteral("doc%1.jpg").arg(slot),
                                                         QSize(90, 60), QColor::fromHsv(slot * 60, 200, 200)));
            if (slot < 4)
                QTRY_COMPARE(photos->stateLabel(slot)->text(), PostImageVC::SentText);
            if (slot == 2)
                m_app->screenshot(QStringLiteral("e2e_insurance_photos"));
        }
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), PostImageVC::AllSentMessage);
        m_app->tapAlert(QStringLiteral("确定"));
        QTRY_COMPARE(m_app->topScreen(), static_cast<ViewController *>(detail));
        // The photo screen's "确定" has the detail reload itself.
        QVERIFY(waitForStatus(detail, QStringLiteral("已上传照片"), false));
        m_app->screenshot(QStringLiteral("e2e_insurance_detail_photos_in"));
    }
};

QTEST_MAIN(TestInsuranceRoad)
#include "tst_insurance.moc"
