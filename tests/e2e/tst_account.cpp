/*
 * Drives the app end to end through AppHarness against one SandboxProcess that is started once in
 * initTestCase and shared by every test. What one test changes on the server, such as a default
 * car, a registered user or a password, therefore stays for the tests after it, and Qt Test runs
 * the slots in the order they are declared. init gives each test a fresh harness that points at
 * the sandbox, is launched to the tab bar and has tab 2 chosen; cleanup destroys it. Screens are
 * reached through LoginGate, found with top<T>() and driven with type, click, tapRow and key
 * presses, while waitFor polls for results that arrive asynchronously. The captcha and SMS codes a
 * screen asks for are read back from what the sandbox prints.
 */
#include "../garage/CarModelSteps.h"

#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "account/Forgotpswd.h"
#include "account/LoginViewController.h"
#include "account/StateTitleButton.h"
#include "account/XieYiViewController.h"
#include "account/ZhuCeViewController.h"
#include "garage/AddCarViewController.h"
#include "garage/MyCarTableViewCell.h"
#include "garage/MyCarViewController.h"
#include "platform/TableView.h"
#include "garage/PickerView.h"
#include "platform/AlertController.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TabBarController.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace CarModelSteps;

// The account and garage roads against the real sandbox: the demo account logs in and looks
// after its cars; a new user registers with the captcha and SMS codes the sandbox prints, and
// adds a car. Each screen visited is saved as a screenshot.
class TestAccountEndToEnd : public QObject
{
    Q_OBJECT

    SandboxProcess m_sandbox;
    // Created by init for each test, and replaced by theKeyboardChoosesACarModel, which needs a
    // stored default in place before launch.
    std::unique_ptr<AppHarness> m_app;

    // Hands a new garage screen to the login gate and returns it only if it ended up on top. A
    // null result means the gate put something else on top, which the first test relies on to
    // reach the login screen.
    MyCarViewController *openGarage()
    {
        auto *garage = new MyCarViewController;
        LoginGate::loginOrNO(m_app->topScreen(), garage);
        return m_app->top<MyCarViewController>();
    }

    // Null until the table has built the cell for that row, or if the cell is not a
    // MyCarTableViewCell. The waits therefore check it before any label is read.
    static MyCarTableViewCell *cell(MyCarViewController *garage, int row)
    {
        return qobject_cast<MyCarTableViewCell *>(garage->tableView()->cellForRow(row));
    }

private slots:
    void initTestCase()
    {
        // Failing here fails initTestCase, so none of the tests run against a missing server.
        QVERIFY2(m_sandbox.start(), "velmora-sandbox did not start");
    }

    void init()
    {
        // Emptying the shared image cache means the isCached wait in the first test can only pass
        // on a fresh download of the car logo, not on one left over from earlier.
        ImageLoader::shared().clear();
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(m_sandbox.baseUrl());
        m_app->launchToTabBar();
        m_app->tabBar()->setSelectedIndex(2);
    }

    // Only the app is thrown away between tests; the sandbox and its data carry on.
    void cleanup() { m_app.reset(); }

    void demoAccountLogsInAndChoosesItsDefaultCar()
    {
        // The garage's gate sends a logged-out user to the login screen.
        QVERIFY(!openGarage());
        auto *login = m_app->top<LoginViewController>();
        QVERIFY(login);
        m_app->type(login->username(), QStringLiteral("13800000000"));
        m_app->type(login->password(), QStringLiteral("velmora123"));
        m_app->screenshot(QStringLiteral("account_login"));
        m_app->click(login->loginButton());
        // Once the sandbox accepts the login, the login screen is popped and a single screen is
        // left on the stack. Login state and phone are then read from the shared IsLogin manager.
        QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == 1; }));
        QVERIFY(IsLogin::sharedManager()->isLog);
        QCOMPARE(IsLogin::sharedManager()->phone, QStringLiteral("13800000000"));

        MyCarViewController *garage = openGarage();
        QVERIFY(garage);
        // Both the row count and the second cell are awaited, because the model can report two
        // rows before the table has built the cells that cell() reads.
        QVERIFY(AppHarness::waitFor([&] { return garage->tableView()->model()->rowCount() == 2 && cell(garage, 1); }));
        QCOMPARE(cell(garage, 0)->carNumber()->text(), QStringLiteral("鲁A12345"));
        QVERIFY(garage->dataArray().at(1).hasRemoteLogo());
        // The second car's logo is remote, so this wait passes only after ImageLoader has fetched
        // and cached that exact URL.
        QVERIFY(AppHarness::waitFor([&] { return ImageLoader::shared().isCached(garage->dataArray().at(1).car_logo); }));
        m_app->screenshot(QStringLiteral("garage_list"));

        // Tapping a car asks for confirmation. Confirming must reload the list with row 1 as the
        // default and row 0 no longer so, and the new default's VIP button must become enabled.
        QVERIFY(AppHarness::tapRow(garage->tableView(), 1));
        QVERIFY(m_app->alert());
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(AppHarness::waitFor([&] {
            return garage->dataArray().size() == 2 && garage->dataArray().at(1).isDefault();
        }));
        QVERIFY(!garage->dataArray().at(0).isDefault());
        QVERIFY(AppHarness::waitFor([&] { return cell(garage, 1) && cell(garage, 1)->isVipButton()->isEnabled(); }));
    }

    // The car model chosen by keyboard alone: Enter on "品牌车系" opens the brand list, Esc
    // leaves it, and a row of each list in turn chosen with the arrows and Enter (brand,
    // series, model) comes back to the form with the focus on "品牌车系" again and the plate
    // typed before still there.
    void theKeyboardChoosesACarModel()
    {
        // init's harness was already launched, and the stored username has to be set before
        // launchToTabBar. A new harness therefore replaces it, and the assignment destroys the old
        // one.
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(m_sandbox.baseUrl());
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"));
        m_app->launchToTabBar();
        m_app->tabBar()->setSelectedIndex(2);
        auto *form = new AddCarViewController;
        // The form must be on top at once, with no login screen between it and the garage.
        LoginGate::push(m_app->topScreen(), form);
        QCOMPARE(m_app->topScreen(), form);
        QVERIFY(AppHarness::tabTo(form->carCardNumber()));
        QTest::keyClicks(form->carCardNumber(), QStringLiteral("6N2L8"));
        QVERIFY(AppHarness::tabTo(form->row(0)));
        m_app->pressKey(Qt::Key_Return);
        QVERIFY(m_app->top<ChooseCarViewController>());
        m_app->pressKey(Qt::Key_Escape);
        // Leaving the list with Esc is awaited, and the focus is compared only once the form is
        // back on top.
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == form; }));
        QCOMPARE(QApplication::focusWidget(), form->row(0));

        m_app->pressKey(Qt::Key_Return);
        // One round for each of the three lists. Each round waits for its list's rows, picks one
        // with Down and Return, then waits for that picker to leave the top so the next round
        // finds the following list.
        for (int step = 0; step < 3; ++step) {
            auto *picker = m_app->top<CarPickerViewController>();
            QVERIFY(picker);
            CarPickerList *list = picker->tableView1();
            QVERIFY(AppHarness::waitFor([list] { return list->model()->rowCount() > 0; }));
            QVERIFY(AppHarness::tabTo(list));
            m_app->pressKey(Qt::Key_Down);
            m_app->pressKey(Qt::Key_Return);
            QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != picker; }));
        }
        QCOMPARE(m_app->topScreen(), form);
        // Text in carType2 shows that a model chosen in the last list was written back to the
        // form.
        QVERIFY(!form->carType2()->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), form->row(0));
        QCOMPARE(form->carCardNumber()->text(), QStringLiteral("6N2L8"));
    }

    // Registers a new phone number through the login screen's register link, typing the captcha
    // and SMS codes the sandbox prints. It then adds a car, which must become the garage's single
    // default row.
    void newUserRegistersAndAddsACar()
    {
        const QString phone = QStringLiteral("13912345678");
        LoginGate::pushLogin(m_app->topScreen());
        m_app->top<LoginViewController>()->zhuceClick();
        auto *registration = m_app->top<ZhuCeViewController>();
        QVERIFY(registration);

        m_app->type(registration->phone(), phone);
        m_app->click(registration->sendimgNumber());
        // The captcha button takes the fetched captcha as its background picture. Once that is
        // set, the code read on the next line has been printed.
        QVERIFY(AppHarness::waitFor([&] { return !registration->sendimgNumber()->backgroundPicture().isNull(); }));
        m_app->type(registration->imgNumber(), m_sandbox.printedCode(QStringLiteral("captcha for ") + phone));
        m_app->click(registration->sendmesNumber());
        // The SMS code is read only after the SMS button has turned disabled following the
        // request.
        QVERIFY(AppHarness::waitFor([&] { return !registration->sendmesNumber()->isEnabled(); }));
        m_app->type(registration->mesNumber(), m_sandbox.printedCode(QStringLiteral("SMS code for ") + phone));
        m_app->type(registration->passwordOne(), QStringLiteral("lanzhou2024"));
        m_app->type(registration->passwordTwo(), QStringLiteral("lanzhou2024"));
        m_app->type(registration->tuiGuang(), QStringLiteral("VM138000"));
        m_app->screenshot(QStringLiteral("account_registration"));
        // The agreement page is opened and then popped without animation, so the registration
        // screen is on top again before yesButton is pressed.
        registration->xieyiButtonClick();
        QVERIFY(m_app->top<XieYiViewController>());
        m_app->screenshot(QStringLiteral("account_agreement"));
        m_app->navigation()->popViewController(false);
        QCOMPARE(m_app->topScreen(), registration);
        m_app->click(registration->yesButton());
        // Success pops both the registration and login screens, leaves one screen and logs the new
        // phone in.
        QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == 1; }));
        QVERIFY(IsLogin::sharedManager()->isLog);
        QCOMPARE(IsLogin::sharedManager()->phone, phone);

        MyCarViewController *garage = openGarage();
        QVERIFY(garage);
        QVERIFY(m_app->server().requests().isEmpty());   // everything went to the sandbox
        // The garage's add button is its navigation item's right item.
        m_app->click(qobject_cast<QPushButton *>(garage->navigationItem()->rightItem()));
        auto *form = m_app->top<AddCarViewController>();
        QVERIFY(form);
        // The row indexes passed to chooseModel must yield 大众 and 朗逸1.5L 自动 in the two labels
        // checked next.
        QVERIFY(chooseModel(*m_app, form, 0, 0, 1));
        QCOMPARE(form->carType()->text(), QStringLiteral("大众"));
        QCOMPARE(form->carType2()->text(), QStringLiteral("朗逸1.5L 自动"));
        // The plate picker's two columns are set directly. The prefix they give joins the typed
        // 6N2L8 in the saved plate 鲁F6N2L8 checked further down.
        m_app->click(form->chooseButton());
        form->carPicker()->selectRow(12, 0);
        form->carPicker()->selectRow(6, 1);
        m_app->type(form->carCardNumber(), QStringLiteral("6N2L8"));
        m_app->type(form->carNumber(), QStringLiteral("12"));
        // The picker slides in, so the screenshot waits until its top edge sits exactly
        // PickerHeight above the form's bottom.
        QVERIFY(AppHarness::waitFor([&] {
            return form->carPicker()->y() == form->height() - AddCarViewController::PickerHeight;
        }));
        m_app->screenshot(QStringLiteral("garage_add_car"));

        // The sandbox refuses a short VIN: the form stays with what was typed.
        m_app->click(form->addCarButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("请填写车架号后六位"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->topScreen(), form);

        // The refusal left the plate, model and picker choice in place, so only the VIN is
        // retyped, now six characters long.
        m_app->type(form->carNumber(), QStringLiteral("L3K9Q2"));
        m_app->click(form->addCarButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("添加成功"));
        m_app->tapAlert(QStringLiteral("确定"));
        // Success pops the form back to the garage, which must reload with the new car as its one
        // row, marked default.
        QCOMPARE(m_app->topScreen(), garage);
        QVERIFY(AppHarness::waitFor([&] { return garage->tableView()->model()->rowCount() == 1 && cell(garage, 0); }));
        QCOMPARE(cell(garage, 0)->carNumber()->text(), QStringLiteral("鲁F6N2L8"));
        QCOMPARE(cell(garage, 0)->carType()->text(), QStringLiteral("大众 朗逸1.5L 自动"));
        QVERIFY(garage->dataArray().at(0).isDefault());
        m_app->screenshot(QStringLiteral("garage_new_car"));
    }

    // Runs last: it gives the demo account a new password.
    void recoveredPasswordLogsIn()
    {
        // Because the sandbox is shared across tests, this changes the password that the first
        // test logs in with.
        const QString phone = QStringLiteral("13800000000");
        LoginGate::pushLogin(m_app->topScreen());
        auto *login = m_app->top<LoginViewController>();
        login->findPasd();
        auto *recovery = m_app->top<Forgotpswd>();
        QVERIFY(recovery);
        m_app->type(recovery->phoneTF(), phone);
        m_app->click(recovery->setImg());
        // Same order as registration: the captcha picture first, then the printed captcha, then
        // the SMS button disabled before its code is read.
        QVERIFY(AppHarness::waitFor([&] { return !recovery->setImg()->backgroundPicture().isNull(); }));
        m_app->type(recovery->imgTF(), m_sandbox.printedCode(QStringLiteral("captcha for ") + phone));
        m_app->click(recovery->setNum());
        QVERIFY(AppHarness::waitFor([&] { return !recovery->setNum()->isEnabled(); }));
        m_app->type(recovery->NumTF(), m_sandbox.printedCode(QStringLiteral("SMS code for ") + phone));
        m_app->type(recovery->pswdTF(), QStringLiteral("newsecret8"));
        m_app->screenshot(QStringLiteral("account_recovery"));
        m_app->click(recovery->button());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("密码已重置，请用新密码登录"));
        m_app->tapAlert(QStringLiteral("确定"));
        // Resetting returns to the same login screen and does not log the user in.
        QCOMPARE(m_app->topScreen(), login);
        QVERIFY(!IsLogin::sharedManager()->isLog);

        m_app->type(login->username(), phone);
        m_app->type(login->password(), QStringLiteral("newsecret8"));
        m_app->click(login->loginButton());
        // The new password is proven by the login state alone.
        QVERIFY(AppHarness::waitFor([&] { return IsLogin::sharedManager()->isLog; }));
    }
};

QTEST_MAIN(TestAccountEndToEnd)
#include "tst_account.moc"
