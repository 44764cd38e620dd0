/*
 * Drives the app through AppHarness against one SandboxProcess, started once in initTestCase and
 * kept for every slot, while each slot gets a fresh harness in init that cleanup drops. Three
 * helpers carry the flows: logIn pushes the login screen over the current top screen and waits for
 * the stack to fall back to its root, open pushes a screen through LoginGate and hands back what
 * is on top, and garageCode posts straight to the sandbox to learn whether a token is still
 * accepted. Account state carries across slots through the sandbox and through m_password.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "account/AdviceViewController.h"
#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "account/RevisePawd.h"
#include "account/RevisePhone.h"
#include "account/StateTitleButton.h"
#include "orders/TiXianViewController.h"
#include "orders/WithdrawCell.h"
#include "orders/WithdrawViewController.h"
#include "orders/YEMoneyViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "shell/ApiReply.h"
#include "shell/AppLinks.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/ReplyTip.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The account settings and withdrawals against the real sandbox: advice, the pass code and the
// bank-card withdrawal of the demo account, the menu's screens, then a password change with a
// logout and a login with the new password, and last a phone change. The suite shares one
// sandbox, so the slots run in this order and the later ones use what the earlier changed.
// Each screen visited is saved as a screenshot.
class TestSettingsEndToEnd : public QObject
{
    Q_OBJECT

    SandboxProcess m_sandbox;
    // Rebuilt in init and reset in cleanup, so each slot starts from a newly launched app on the
    // same sandbox.
    std::unique_ptr<AppHarness> m_app;
    QString m_phone = QStringLiteral("13800000000");
    // Overwritten by passwordChangeThenLogoutAndLogin once the server accepts the new password, so
    // every later logIn uses the changed one.
    QString m_password = QStringLiteral("velmora123");

    // Login counts as done when the navigation stack is back to one controller (the login screen
    // popped) and IsLogin reports isLog.
    void logIn(const QString &phone, const QString &password)
    {
        LoginGate::pushLogin(m_app->topScreen());
        auto *login = m_app->top<LoginViewController>();
        QVERIFY(login);
        m_app->type(login->username(), phone);
        m_app->type(login->password(), password);
        m_app->click(login->loginButton());
        QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == 1; }));
        QVERIFY(IsLogin::sharedManager()->isLog);
    }

    // Returns top<T>() rather than the argument, so the caller gets whatever LoginGate actually
    // left on top.
    template <class T> T *open(T *screen)
    {
        LoginGate::push(m_app->topScreen(), screen);
        return m_app->top<T>();
    }

    // The "code" the sandbox answers a request of the user's garage with this token.
    qint64 garageCode(const QString &token)
    {
        // -1 means no reply yet; the callback overwrites it with the reply's code, and if waitFor
        // times out the -1 is returned as it is. Callers treat 0 as an accepted token and any
        // other code as a refused one.
        qint64 code = -1;
        // Goes through the app's own HttpRequest with the given token instead of the session's, so
        // a stale token can be checked while a newer one is logged in.
        HttpRequest::post(
            MainApi::url(QStringLiteral("car_manger")), nullptr, {{QStringLiteral("token"), token}},
            [&code](const QJsonValue &value) { code = ApiReply(value).code(); }, ReplyTip::silent());
        AppHarness::waitFor([&] { return code != -1; });
        return code;
    }

private slots:
    // A failure here stops the suite before any slot runs, since every slot needs the sandbox.
    void initTestCase() { QVERIFY2(m_sandbox.start(), "velmora-sandbox did not start"); }

    void init()
    {
        m_app = std::make_unique<AppHarness>();
        // Configuration and server are set before launchToTabBar, so the launched app starts with
        // them.
        m_app->setConfig(QStringLiteral("apps/wechat"), QStringLiteral("1"));
        m_app->useServer(m_sandbox.baseUrl());
        m_app->launchToTabBar();
        // Every slot starts on tab 2; logIn and open push onto the stack shown there.
        m_app->tabBar()->setSelectedIndex(2);
    }

    void cleanup() { m_app.reset(); }

    void adviceReachesTheService()
    {
        auto *advice = open(new AdviceViewController);
        // Typing waits until the text field has focus, which shows the screen is up.
        QVERIFY(AppHarness::waitFor([&] { return advice->window()->focusWidget() == advice->textfield(); }));
        const QString text = QStringLiteral("Please open more wash shops in the east of town.");
        QTest::keyClicks(advice->textfield(), text);
        m_app->screenshot(QStringLiteral("settings_advice"));
        m_app->click(advice->postButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("提交成功"));
        // The sandbox prints each advice it receives after "advice: ", so finding the full text
        // proves the request reached it.
        QVERIFY(m_sandbox.output().contains(QStringLiteral("advice: ") + text));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->navigation()->viewControllers().size(), 1);
    }

    void passCodeIsWithdrawnOnce()
    {
        logIn(m_phone, m_password);
        // The withdrawal page is opened through the app link rather than through a menu.
        QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://withdraw"))));
        auto *page = m_app->top<WithdrawViewController>();
        QVERIFY(page);
        WithdrawCell *cell = nullptr;
        // The cell exists only once the page has loaded; the predicate both polls for it and
        // stores it.
        QVERIFY(AppHarness::waitFor([&] { return (cell = page->cell()) != nullptr; }));
        m_app->screenshot(QStringLiteral("withdraw_page"));

        m_app->click(cell->WithdrawBtn());
        QVERIFY(m_app->waitForAlert());
        // Reads the pass code the sandbox printed after this prefix, so the code shown in the app
        // can be compared with the server's.
        const QString code = m_sandbox.printedCode(QStringLiteral("withdrawal pass code for ") + m_phone);
        QCOMPARE(code.size(), 8);
        QCOMPARE(m_app->alert()->message(), QStringLiteral("提现口令已生成，金额30.00元"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(cell->withdrawL()->text(), code);
        m_app->click(cell->fuzhiBtn());
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
        QCOMPARE(m_app->alert()->title(), QStringLiteral("复制成功"));
        m_app->screenshot(QStringLiteral("withdraw_code_copied"));
        m_app->tapAlert(QStringLiteral("确定"));

        m_app->click(cell->shareBtn());
        QCOMPARE(m_app->alert()->actionTitles(),
                 (QStringList{QStringLiteral("微信好友"), QStringLiteral("微信朋友圈"), QStringLiteral("取消")}));
        m_app->screenshot(QStringLiteral("withdraw_share"));
        m_app->tapAlert(QStringLiteral("取消"));

        // The whole reward went into the code: a second tap is refused, and the code stays on
        // the button, ready to copy.
        m_app->click(cell->WithdrawBtn());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("暂无可提现的邀请奖励"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(cell->withdrawL()->text(), code);
        QVERIFY(cell->fuzhiBtn()->isVisible());
        // Cleared first, so the comparison below proves this second tap copied the code again
        // rather than finding the earlier copy.
        QGuiApplication::clipboard()->clear();
        m_app->click(cell->fuzhiBtn());
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
    }

    void balanceGoesToABankCard()
    {
        logIn(m_phone, m_password);
        // The amount travels in the link's query; the sandbox log below shows it arriving as
        // "25.50 yuan".
        QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://balance?price=25.50"))));
        auto *balance = m_app->top<YEMoneyViewController>();
        QVERIFY(balance);
        m_app->screenshot(QStringLiteral("balance_page"));
        m_app->click(balance->txButton());
        auto *form = m_app->top<TiXianViewController>();
        QVERIFY(form);
        const QString card = QStringLiteral("6222020012345678901");
        m_app->type(form->cardTF(), card);
        m_app->type(form->nameTF(), QStringLiteral("张三"));
        m_app->type(form->phoneTF(), m_phone);
        m_app->screenshot(QStringLiteral("balance_bank_card"));
        m_app->click(form->button());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("提现申请已提交，预计1-3个工作日到账"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->navigation()->viewControllers().size(), 1);
        QVERIFY(m_sandbox.output().contains(QStringLiteral("bank-card withdrawal of 25.50 yuan")));
        // The card number must not appear in the sandbox's output.
        QVERIFY(!m_sandbox.output().contains(card));
    }

    void menuOpensHelpAndAbout()
    {
        QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://more"))));
        auto *menu = m_app->top<MoreViewController>();
        QVERIFY(menu);
        m_app->screenshot(QStringLiteral("settings_menu"));
        // Menu rows used by these slots: 1 opens help, 3 opens about, 2 logs out.
        QVERIFY(AppHarness::tapRow(menu->tableView(), 1));
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("HelpViewController"));
        m_app->screenshot(QStringLiteral("settings_help"));
        // Popped without animation, so the menu is on top again before the next tap.
        m_app->navigation()->popViewController(false);
        QVERIFY(AppHarness::tapRow(menu->tableView(), 3));
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("AboutUSViewController"));
        m_app->screenshot(QStringLiteral("settings_about"));
    }

    // A new password ends the old session; after a logout the demo account logs in with it.
    void passwordChangeThenLogoutAndLogin()
    {
        logIn(m_phone, m_password);
        // IsLogin keeps the session token in username; that is what garageCode sends.
        const QString oldToken = IsLogin::sharedManager()->username;
        QCOMPARE(garageCode(oldToken), 0);

        auto *change = open(new RevisePawd);
        // A wrong old password must be refused, leaving the change screen on top.
        m_app->type(change->oldTF(), QStringLiteral("wrong-password"));
        m_app->type(change->nowTF(), QStringLiteral("lanzhou-2025"));
        m_app->click(change->button());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("原密码错误"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->topScreen(), change);

        // Cleared so the field holds only the real password before it is typed.
        change->oldTF()->clear();
        m_app->type(change->oldTF(), m_password);
        m_app->screenshot(QStringLiteral("settings_password"));
        m_app->click(change->button());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("密码修改成功"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->navigation()->viewControllers().size(), 1);
        // Saved here so the logIn at the end of this slot and the later slots use the new
        // password.
        m_password = QStringLiteral("lanzhou-2025");

        const QString newToken = IsLogin::sharedManager()->username;
        // A password change rotates the token: the new one is stored under "username" and
        // accepted, and the old one is refused.
        QVERIFY(newToken != oldToken);
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), newToken);
        QCOMPARE(garageCode(newToken), 0);
        QVERIFY(garageCode(oldToken) != 0);

        QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://more"))));
        auto *menu = m_app->top<MoreViewController>();
        // Row 2 asks to log out; confirming its alert ends the session.
        QVERIFY(AppHarness::tapRow(menu->tableView(), 2));
        QVERIFY(m_app->alert());
        m_app->screenshot(QStringLiteral("settings_logout"));
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(!IsLogin::sharedManager()->isLog);
        QCOMPARE(m_app->navigation()->viewControllers().size(), 1);

        // Logging in with the new password proves the server kept it.
        logIn(m_phone, m_password);
    }

    // Runs last: it moves the demo account to another number.
    void phoneChangeMovesTheAccount()
    {
        logIn(m_phone, m_password);
        const QString phone = QStringLiteral("13900000077");
        auto *change = open(new RevisePhone);
        m_app->type(change->phoneTF(), phone);
        // Tapping the image button fetches the captcha; its text comes from the sandbox output,
        // and typing waits until the picture has arrived.
        m_app->click(change->setImg());
        QVERIFY(AppHarness::waitFor([&] { return !change->setImg()->backgroundPicture().isNull(); }));
        m_app->type(change->imgTF(), m_sandbox.printedCode(QStringLiteral("captcha for ") + phone));
        m_app->click(change->sendNum());
        // The send button turns disabled once the SMS code has been requested.
        QVERIFY(AppHarness::waitFor([&] { return !change->sendNum()->isEnabled(); }));
        m_app->type(change->NumTF(), m_sandbox.printedCode(QStringLiteral("SMS code for ") + phone));
        m_app->screenshot(QStringLiteral("settings_phone"));
        m_app->click(change->button());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("手机号修改成功"));
        // IsLogin already holds the new number when the success alert shows.
        QCOMPARE(IsLogin::sharedManager()->phone, phone);
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->navigation()->viewControllers().size(), 1);
        // The session token survives the phone change.
        QCOMPARE(garageCode(IsLogin::sharedManager()->username), 0);

        // The account answers to its new number now.
        QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://more"))));
        QVERIFY(AppHarness::tapRow(m_app->top<MoreViewController>()->tableView(), 2));
        m_app->tapAlert(QStringLiteral("确定"));
        // m_phone is left unchanged, so only this last slot logs in with the new number.
        logIn(phone, m_password);
        QCOMPARE(IsLogin::sharedManager()->phone, phone);
    }
};

QTEST_MAIN(TestSettingsEndToEnd)
#include "tst_settings.moc"
