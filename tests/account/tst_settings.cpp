/*
 * Tests the account settings screens on a new AppHarness for each test. launch optionally stores
 * OldToken under "username" and starts the app. It then waits for the first index_data reply, sets
 * the session's phone, and selects tab 2. open pushes a screen through LoginGate and returns it
 * from the top of the stack, and confirmChange fills and submits either the phone or the password
 * change form. The tests cover required fields and sent pairs, how change replies update the
 * session and the stored token, and replies that arrive after the screen is gone or the session
 * has ended. They also cover the advice form, service-number dialling and the menu with its
 * logout.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "account/AboutUSViewController.h"
#include "account/AdviceViewController.h"
#include "account/CallViewController.h"
#include "account/HelpViewController.h"
#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "account/PersonHeaderView.h"
#include "account/PersonViewController.h"
#include "account/RevisePawd.h"
#include "account/RevisePhone.h"
#include "platform/AlertController.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "shell/AppLinks.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The account settings: phone and password change, advice, help, the menu and the dialling
// screen.
class TestSettings : public QObject
{
    Q_OBJECT

    static inline const QString OldToken = QStringLiteral("0123456789abcdef-old");
    // Created in init and destroyed in cleanup, so every test function and every data row starts
    // with no screens, alerts or scripted replies.
    std::unique_ptr<AppHarness> m_app;

    void launch(bool loggedIn)
    {
        // Storing the token before launch makes the app start logged in with OldToken, which the
        // change tests later compare the session against.
        if (loggedIn)
            m_app->setStoredDefault(QStringLiteral("username"), OldToken);
        // The home page's first reply sets the session's phone; the tests set their own after it.
        FinishedReplies finished;
        // The counter exists before the launch so it sees the first index_data reply; setting the
        // phone only after that reply keeps the reply from overwriting it.
        m_app->launchToTabBar();
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("index_data")) >= 1; }));
        IsLogin::sharedManager()->phone = QStringLiteral("13800000000");
        m_app->tabBar()->setSelectedIndex(2);
    }

    // Returns top<T>() after the push rather than the pointer passed in, so the result is null if
    // something else ended up on top.
    template <class T> T *open(T *screen)
    {
        LoginGate::push(m_app->topScreen(), screen);
        return m_app->top<T>();
    }

    // Reads the persisted token; tests compare it with session->username so memory and storage are
    // checked to agree.
    static QString storedToken() { return UserDefaults::standard().stringForKey(QStringLiteral("username")); }

    // Fills in a phone change (or, without a phone, a password change) and confirms it.
    ViewController *confirmChange(const QString &screen)
    {
        // Any other value, such as "password", takes the password branch.
        if (screen == QLatin1String("phone")) {
            auto *change = open(new RevisePhone);
            m_app->type(change->phoneTF(), QStringLiteral("13900000077"));
            m_app->type(change->imgTF(), QStringLiteral("AB12"));
            m_app->type(change->NumTF(), QStringLiteral("123456"));
            m_app->click(change->button());
            return change;
        }
        auto *change = open(new RevisePawd);
        m_app->type(change->oldTF(), QStringLiteral("velmora123"));
        m_app->type(change->nowTF(), QStringLiteral("n3w pass&"));
        m_app->click(change->button());
        return change;
    }

    // Confirms a change the server will accept, with its reply held back (release(action) lets
    // it come), and goes back before it comes.
    void confirmAcceptedChangeAndLeave(const QString &screen, const QString &action)
    {
        // The accepted reply carries a new token; hold keeps it from being delivered until the
        // test calls release.
        m_app->server().respond(action,
                                ScriptedResponse::json(R"({"code":0,"msg":"修改成功","data":"fedcba9876543210-new"})"));
        m_app->server().hold(action);
        QPointer<ViewController> change = confirmChange(screen);
        // Waiting for the request first ensures it left while the screen still existed, so only
        // the reply arrives after the screen is gone.
        QVERIFY(m_app->server().waitForRequest(action));
        m_app->click(m_app->navigation()->navigationBar()->backButton());
        // The QPointer turns null once the popped screen is destroyed, so the held reply is later
        // handled with no change screen alive.
        QVERIFY(AppHarness::waitFor([&] { return change.isNull(); }));
    }

private slots:
    // No launch here: each test picks logged in or out through launch before the app starts.
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup() { m_app.reset(); }

    void phoneChangeNeedsEveryField_data()
    {
        QTest::addColumn<int>("emptyField");
        // emptyField indexes phone, captcha and SMS code; unlike recovery, an empty captcha also
        // blocks modify_user_phone.
        QTest::newRow("all filled") << -1;
        QTest::newRow("no phone") << 0;
        QTest::newRow("no captcha") << 1;
        QTest::newRow("captcha but no SMS code") << 2;
    }
    void phoneChangeNeedsEveryField()
    {
        QFETCH(int, emptyField);
        launch(true);
        auto *screen = open(new RevisePhone);
        QCOMPARE(screen->title(), QStringLiteral("修改手机号"));
        const QList<QLineEdit *> fields{screen->phoneTF(), screen->imgTF(), screen->NumTF()};
        const QStringList texts{QStringLiteral("13900000077"), QStringLiteral("AB12"), QStringLiteral("123456")};
        for (int i = 0; i < fields.size(); ++i)
            m_app->type(fields.at(i), i == emptyField ? QString() : texts.at(i));
        m_app->click(screen->button());
        QCOMPARE(pendingRequests(QStringLiteral("modify_user_phone")), emptyField < 0 ? 1 : 0);
        if (emptyField >= 0)
            return;
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("modify_user_phone")));
        // The request carries the new number, the SMS code and the current token, but not the
        // captcha.
        QCOMPARE(m_app->server().last(QStringLiteral("modify_user_phone")).rawPairs(),
                 (QList<QByteArray>{"new_user=13900000077", "sms_code=123456", "token=" + OldToken.toLatin1()}));
    }

    void passwordChangeNeedsBothFields_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::newRow("both") << QStringLiteral("velmora123") << QStringLiteral("n3w pass&");
        QTest::newRow("no old password") << QString() << QStringLiteral("n3w pass&");
        QTest::newRow("no new password") << QStringLiteral("velmora123") << QString();
    }
    void passwordChangeNeedsBothFields()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        launch(true);
        auto *screen = open(new RevisePawd);
        QCOMPARE(screen->title(), QStringLiteral("修改密码"));
        // Both password fields must mask their input.
        QCOMPARE(screen->oldTF()->echoMode(), QLineEdit::Password);
        QCOMPARE(screen->nowTF()->echoMode(), QLineEdit::Password);
        m_app->type(screen->oldTF(), oldPassword);
        m_app->type(screen->nowTF(), newPassword);
        // Enter in a field confirms, as the button does.
        screen->nowTF()->setFocus();
        // Return is pressed with focus in the new-password field, so the request must go out just
        // as if the button had been clicked.
        m_app->pressKey(Qt::Key_Return);
        const bool sends = !oldPassword.isEmpty() && !newPassword.isEmpty();
        QCOMPARE(pendingRequests(QStringLiteral("pwd_modify")), sends ? 1 : 0);
        if (!sends)
            return;
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("pwd_modify")));
        QCOMPARE(m_app->server().last(QStringLiteral("pwd_modify")).rawPairs(),
                 (QList<QByteArray>{"new_pwd=n3w%20pass%26", "old_pwd=velmora123", "token=" + OldToken.toLatin1()}));
    }

    // What each reply does to the session and the screen. Only an accepted change with a token
    // opens the new session; a reply that is no answer says it failed and keeps the screen.
    void changeReplies_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("pops");
        QTest::addColumn<bool>("newSession");
        // The same generic text is expected for every reply that leaves no usable token, whatever
        // the server's msg says.
        const QString failed = QStringLiteral("服务器返回异常，请稍后重试");
        for (const char *screen : {"phone", "password"}) {
            const QString name = QString::fromLatin1(screen);
            // An accepted change shows the server's msg, pops to the screen below and replaces the
            // token in memory and storage.
            QTest::addRow("%s, accepted", screen)
                << name << QByteArray(R"({"code":0,"msg":"修改成功","data":"fedcba9876543210-new"})")
                << QStringLiteral("修改成功") << true << true;
            // A refusal shows the server's own msg, keeps the screen and leaves the old token in
            // place.
            QTest::addRow("%s, refused", screen) << name << QByteArray(R"({"code":1,"msg":"原密码错误","data":""})")
                                                 << QStringLiteral("原密码错误") << false << false;
            // The server's word of success is not shown for a change that left no session.
            QTest::addRow("%s, accepted without a token", screen)
                << name << QByteArray(R"({"code":0,"msg":"修改成功","data":""})") << failed << false << false;
            // Without a code the reply counts as a failure, even though data holds a string token.
            QTest::addRow("%s, no code", screen) << name << QByteArray(R"({"msg":"ok","data":"fedcba9876543210-new"})")
                                                 << failed << false << false;
            // A token is text; a number or a truth value in its place is no token.
            for (const char *data : {"true", "12345", "1e300"})
                QTest::addRow("%s, data %s", screen, data)
                    << name << QByteArray(R"({"code":0,"msg":"修改成功","data":)") + data + "}" << failed << false
                    << false;
            // A non-JSON body is also answered with the generic failure text.
            QTest::addRow("%s, not JSON", screen) << name << QByteArray("<html>busy</html>") << failed << false << false;
        }
    }
    void changeReplies()
    {
        QFETCH(QString, screen);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, pops);
        QFETCH(bool, newSession);
        launch(true);
        m_app->server().respond(screen == QLatin1String("phone") ? QStringLiteral("modify_user_phone")
                                                                 : QStringLiteral("pwd_modify"),
                                ScriptedResponse::json(body));
        // Recorded before the change screen is pushed, so a pop can be checked against it.
        ViewController *below = m_app->topScreen();
        // Cleared first so that a true value later can only come from the accepted reply.
        IsLogin::sharedManager()->refresh = false;
        ViewController *change = confirmChange(screen);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), message);

        IsLogin *session = IsLogin::sharedManager();
        // Every row keeps the session logged in; a failed change leaves OldToken in memory and in
        // storage.
        const QString token = newSession ? QStringLiteral("fedcba9876543210-new") : OldToken;
        QVERIFY(session->isLog);
        QCOMPARE(session->username, token);
        QCOMPARE(storedToken(), token);
        QCOMPARE(session->refresh, newSession);
        // Only an accepted phone change moves the session to the typed number; a password change
        // keeps the phone set in launch.
        const bool phoneChanged = newSession && screen == QLatin1String("phone");
        QCOMPARE(session->phone, phoneChanged ? QStringLiteral("13900000077") : QStringLiteral("13800000000"));

        m_app->tapAlert(QStringLiteral("确定"));
        // The screen is popped, or kept, only once the alert is dismissed.
        QCOMPARE(m_app->topScreen(), pops ? below : change);
    }

    // The server ends the old token as it answers, so the new token (and number) are stored
    // also when the person went back before the reply; the screen's alert goes with the screen.
    void leavingBeforeTheReplyStillChangesTheSession_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("action");
        QTest::newRow("phone") << QStringLiteral("phone") << QStringLiteral("modify_user_phone");
        QTest::newRow("password") << QStringLiteral("password") << QStringLiteral("pwd_modify");
    }
    void leavingBeforeTheReplyStillChangesTheSession()
    {
        QFETCH(QString, screen);
        QFETCH(QString, action);
        launch(true);
        // The tab 2 screen the change screen was pushed from; it must stay on top after going
        // back.
        auto *person = m_app->top<PersonViewController>();
        QVERIFY(person);
        // Cleared so that refresh can only become true through the held reply.
        IsLogin::sharedManager()->refresh = false;
        confirmAcceptedChangeAndLeave(screen, action);
        QCOMPARE(m_app->topScreen(), person);

        // Created just before release so it counts exactly the held reply finishing.
        FinishedReplies finished;
        m_app->server().release(action);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(action) == 1; }));
        IsLogin *session = IsLogin::sharedManager();
        QVERIFY(session->isLog);
        QVERIFY(session->refresh);
        QCOMPARE(session->username, QStringLiteral("fedcba9876543210-new"));
        QCOMPARE(storedToken(), QStringLiteral("fedcba9876543210-new"));
        const QString phone = screen == QLatin1String("phone") ? QStringLiteral("13900000077") : QStringLiteral("13800000000");
        QCOMPARE(session->phone, phone);
        // The header label shows the session's phone, so the person screen is updated although the
        // change screen that asked is gone.
        QCOMPARE(person->headerView()->nameLabel()->text(), phone);
        // No alert is shown, since the screen that would own it was destroyed before the reply.
        QVERIFY(!m_app->alert());
        QCOMPARE(m_app->topScreen(), person);
    }

    // A change's token carries on only the session it was asked in. Once the person has ended
    // that session (or the server has, or someone else has logged in), a late token is dropped:
    // it never logs anybody in again, in memory or stored.
    void aLateTokenNeverReopensAnEndedSession_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("ending");
        for (const char *ending : {"logout", "forced logout", "another login"}) {
            QTest::addRow("phone, %s", ending) << QStringLiteral("phone") << QStringLiteral("modify_user_phone")
                                               << QString::fromLatin1(ending);
            QTest::addRow("password, %s", ending) << QStringLiteral("password") << QStringLiteral("pwd_modify")
                                                  << QString::fromLatin1(ending);
        }
    }
    void aLateTokenNeverReopensAnEndedSession()
    {
        QFETCH(QString, screen);
        QFETCH(QString, action);
        QFETCH(QString, ending);
        launch(true);
        confirmAcceptedChangeAndLeave(screen, action);

        IsLogin *session = IsLogin::sharedManager();
        // A single space is the username after a menu logout; the forced and another-login
        // branches change this expectation.
        QString expectedToken = QStringLiteral(" ");
        if (ending == QLatin1String("forced logout")) {
            // The home data refused the token.
            FinishedReplies finished;
            // index_data refusing with code 1 stands for the server ending the session; setting
            // refresh makes tab 0 load the home data again.
            m_app->server().respond(QStringLiteral("index_data"),
                                    ScriptedResponse::json(R"({"code":1,"msg":"请重新登录"})"));
            session->refresh = true;
            m_app->tabBar()->setSelectedIndex(0);
            QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("index_data")) >= 1; }));
            QVERIFY(!session->isLog);
            // A forced logout leaves the in-memory username empty, while storage holds a single
            // space, as the final compare expects.
            expectedToken = QString(QLatin1String(""));
        } else {
            // Logs out through the menu: opened by its app link, row 2 is the logout row and "确定"
            // confirms it.
            QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://more"))));
            QVERIFY(AppHarness::tapRow(m_app->top<MoreViewController>()->tableView(), 2));
            QVERIFY(m_app->alert());
            m_app->tapAlert(QStringLiteral("确定"));
            QVERIFY(!session->isLog);
        }
        if (ending == QLatin1String("another login")) {
            const QString other = QStringLiteral("0123456789abcdef-other");
            // The new login returns a token distinct from both the old and the late one, so the
            // final compares show which token survived.
            m_app->server().respond(QStringLiteral("login_user"),
                                    ScriptedResponse::ok('"' + other.toUtf8() + '"'));
            LoginGate::pushLogin(m_app->topScreen());
            auto *login = m_app->top<LoginViewController>();
            QVERIFY(login);
            m_app->type(login->username(), QStringLiteral("13900000000"));
            m_app->type(login->password(), QStringLiteral("velmora123"));
            m_app->click(login->loginButton());
            QVERIFY(AppHarness::waitFor([&] { return session->isLog; }));
            expectedToken = other;
        }

        FinishedReplies finished;
        m_app->server().release(action);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(action) == 1; }));
        // Only another login leaves a session, and the late token must touch neither the username
        // nor storage.
        QCOMPARE(session->isLog, ending == QLatin1String("another login"));
        QCOMPARE(session->username, expectedToken);
        QCOMPARE(storedToken(), ending == QLatin1String("forced logout") ? QStringLiteral(" ") : expectedToken);
        if (ending == QLatin1String("another login"))
            QCOMPARE(session->phone, QStringLiteral("13900000000"));
    }

    void adviceNeedsTenCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sends");
        // Nine characters must be refused and ten accepted, so the limit is exactly ten.
        QTest::newRow("9 characters") << QStringLiteral("服务很好但是等太久") << false;
        QTest::newRow("10 characters") << QStringLiteral("服务很好但是等得太久") << true;
        // Signs that are special in a form body still count one each and must arrive unchanged.
        QTest::newRow("10 with signs") << QStringLiteral("a&b=c d+e%") << true;
        // Counted in UTF-16 code units: five pictographs are ten.
        QTest::newRow("5 pictographs") << QStringLiteral("🚗🚗🚗🚗🚗") << true;
        // An empty text sends nothing and, like the short text, shows no alert.
        QTest::newRow("empty") << QString() << false;
    }
    void adviceNeedsTenCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, sends);
        launch(false);
        auto *advice = open(new AdviceViewController);
        // Waits until the advice screen's own focus lands on the text view before setting the
        // text.
        QVERIFY(AppHarness::waitFor([&] { return advice->window()->focusWidget() == advice->textfield(); }));
        advice->textfield()->setPlainText(text);
        m_app->click(advice->postButton());
        QCOMPARE(pendingRequests(QStringLiteral("yijian_fankui")), sends ? 1 : 0);
        QVERIFY(!m_app->alert());
        if (!sends)
            return;
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("yijian_fankui")));
        const RecordedRequest sent = m_app->server().last(QStringLiteral("yijian_fankui"));
        // The body holds only the yijian field, and its decoded value must equal the typed text
        // exactly.
        QCOMPARE(sent.formPairs().size(), 1);
        QCOMPARE(sent.formValue(QStringLiteral("yijian")), text);
    }

    void adviceReplies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Code 0 as a number or as the string "0" both count as success and show "提交成功".
        QTest::newRow("code 0") << QByteArray(R"({"code":0,"msg":"","data":""})") << QStringLiteral("提交成功");
        QTest::newRow("code as text 0") << QByteArray(R"({"code":"0"})") << QStringLiteral("提交成功");
        QTest::newRow("refused") << QByteArray(R"({"code":1,"msg":"x"})") << QStringLiteral("提交失败");
        // A missing code, a refusal and a non-JSON body all show "提交失败".
        QTest::newRow("no code") << QByteArray(R"({"msg":"ok"})") << QStringLiteral("提交失败");
        QTest::newRow("not JSON") << QByteArray("Service Unavailable") << QStringLiteral("提交失败");
    }
    void adviceReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        launch(false);
        m_app->server().respond(QStringLiteral("yijian_fankui"), ScriptedResponse::json(body));
        ViewController *below = m_app->topScreen();
        auto *advice = open(new AdviceViewController);
        const QString text = QStringLiteral("保养预约的时间可以再多一些");
        advice->textfield()->setPlainText(text);
        m_app->click(advice->postButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        m_app->tapAlert(QStringLiteral("确定"));
        // Success pops the advice screen; a failure keeps it with the text intact for another try.
        const bool taken = message == QStringLiteral("提交成功");
        QCOMPARE(m_app->topScreen(), taken ? below : static_cast<ViewController *>(advice));
        if (!taken)
            QCOMPARE(advice->textfield()->toPlainText(), text);
    }

    // The call buttons hand over only the number's dialable characters; a number without a
    // digit offers no call.
    void helpCallsTheServiceNumber_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("url");
        // With no configured number the default service number is dialled.
        QTest::newRow("default") << QString() << QStringLiteral("tel:4008657766");
        // Plus and digits are kept, while spaces, brackets and hyphens are dropped from the tel:
        // URL.
        QTest::newRow("with country code") << QStringLiteral("+86 (10) 1234-5678") << QStringLiteral("tel:+861012345678");
        // Only 10086 is dialled; nothing from the semicolon on, not even its digit, reaches the
        // URL.
        QTest::newRow("injected") << QStringLiteral("10086;sms:1?body=x") << QStringLiteral("tel:10086");
        // A number without any digit hides the call button, so the test stops there.
        QTest::newRow("no digit") << QStringLiteral("暂无") << QString();
    }
    void helpCallsTheServiceNumber()
    {
        QFETCH(QString, setting);
        QFETCH(QString, url);
        if (!setting.isEmpty())
            m_app->setConfig(QStringLiteral("phone/service"), setting);
        launch(false);
        auto *help = open(new HelpViewController);
        QCOMPARE(help->callButton()->isVisible(), !url.isEmpty());
        if (url.isEmpty())
            return;
        m_app->click(help->callButton());
        // Exactly one URL may be opened per click.
        QCOMPARE(UrlOpener::shared().openedUrls(), QList<QUrl>{QUrl(url)});
        // A short wait gives any late alert time to appear before checking there is none.
        QTest::qWait(20);
        QVERIFY(!m_app->alert());
    }

    // With nothing on the device to dial, "拨打客服电话" shows the number instead.
    void helpShowsTheNumberNothingDials()
    {
        m_app->setConfig(QStringLiteral("phone/service"), QStringLiteral("400-865-7766"));
        launch(false);
        auto *help = open(new HelpViewController);
        // With links refused by the desktop, the click cannot dial, so the screen falls back to an
        // alert showing the configured number as written.
        AppHarness::desktopTakesLinks(false);
        m_app->click(help->callButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("本机无法拨打电话，请手动拨打：\n400-865-7766"));
    }

    void callScreenDials_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("url");
        QTest::newRow("shop number") << QStringLiteral("0531-8888 6666") << QStringLiteral("tel:053188886666");
        QTest::newRow("no digit") << QStringLiteral("none") << QString();
    }
    void callScreenDials()
    {
        QFETCH(QString, number);
        QFETCH(QString, url);
        launch(false);
        QUrl link(QStringLiteral("velmorayangche://call"));
        // The number is percent-encoded into the query so its spaces and hyphens reach the call
        // screen intact.
        link.setQuery(QStringLiteral("number=") + QString::fromLatin1(QUrl::toPercentEncoding(number)));
        QVERIFY(AppLinks::open(link));
        auto *call = m_app->top<CallViewController>();
        QVERIFY(call);
        // Opening the link dials at once under the same rule as help; a number without a digit
        // opens nothing.
        QCOMPARE(UrlOpener::shared().openedUrls(), url.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(url)});
        // callToNumber returns whether the number could be dialled.
        QCOMPARE(call->callToNumber(number), !url.isEmpty());
    }

    void menuRowsOpenTheirScreens_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("opens");
        // A logged-out tap on the advice row opens the login screen instead of advice; row 2 is
        // logout, tested in menuLogout.
        QTest::newRow("advice, logged in") << 0 << true << QStringLiteral("AdviceViewController");
        QTest::newRow("advice, logged out") << 0 << false << QStringLiteral("LoginViewController");
        QTest::newRow("help") << 1 << false << QStringLiteral("HelpViewController");
        QTest::newRow("about") << 3 << false << QStringLiteral("AboutUSViewController");
    }
    void menuRowsOpenTheirScreens()
    {
        QFETCH(int, row);
        QFETCH(bool, loggedIn);
        QFETCH(QString, opens);
        launch(loggedIn);
        QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://more"))));
        auto *menu = m_app->top<MoreViewController>();
        QVERIFY(menu);
        // Opened by its link, the menu is titled; the screens it opens return to "更多".
        QCOMPARE(menu->title(), QStringLiteral("更多"));
        QStringList titles;
        // Titles are read from column 0 of the model, in row order.
        for (int i = 0; i < menu->tableView()->model()->rowCount(); ++i)
            titles << menu->tableView()->model()->index(i, 0).data().toString();
        QCOMPARE(titles, (QStringList{QStringLiteral("投诉建议"), QStringLiteral("帮助中心"), QStringLiteral("退出登录"),
                                      QStringLiteral("关于我们")}));
        QVERIFY(AppHarness::tapRow(menu->tableView(), row));
        QCOMPARE(m_app->topScreen()->objectName(), opens);
        // Three screens deep: the tab's root screen, the menu and the screen the row opened.
        QCOMPARE(m_app->topScreen()->navigationController()->viewControllers().size(), 3);
        QCOMPARE(m_app->topScreen()->navigationController()->navigationBar()->backButton()->accessibleName(),
                 QStringLiteral("返回"));
    }

    void menuLogout_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("action");
        QTest::newRow("logged out") << false << QString();
        QTest::newRow("cancel") << true << QStringLiteral("取消");
        QTest::newRow("confirm") << true << QStringLiteral("确定");
    }
    void menuLogout()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, action);
        launch(loggedIn);
        ViewController *below = m_app->topScreen();
        QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://more"))));
        auto *menu = m_app->top<MoreViewController>();
        IsLogin::sharedManager()->refresh = false;
        QVERIFY(AppHarness::tapRow(menu->tableView(), 2));
        // Logged out, the logout row does nothing: no alert and the menu stays on top.
        if (!loggedIn) {
            QVERIFY(!m_app->alert());
            QCOMPARE(m_app->topScreen(), menu);
            return;
        }
        QVERIFY(m_app->alert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("确定要退出登录吗?"));
        // The alert offers exactly two actions, "确定" before "取消".
        QCOMPARE(m_app->alert()->actionTitles(), (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
        m_app->tapAlert(action);
        IsLogin *session = IsLogin::sharedManager();
        const bool out = action == QStringLiteral("确定");
        // Confirming logs out, sets refresh and resets both username and storage to a single
        // space; cancelling leaves everything as it was.
        QCOMPARE(session->isLog, !out);
        QCOMPARE(session->refresh, out);
        QCOMPARE(session->username, out ? QStringLiteral(" ") : OldToken);
        QCOMPARE(storedToken(), out ? QStringLiteral(" ") : OldToken);
        // Confirming also pops the menu back to the screen below it; cancelling keeps the menu.
        QCOMPARE(m_app->topScreen(), out ? below : static_cast<ViewController *>(menu));
    }

    void aboutShowsTheVersion()
    {
        launch(false);
        auto *about = open(new AboutUSViewController);
        auto *version = about->findChild<QLabel *>(QStringLiteral("versionLabel"));
        QVERIFY(version);
        // "版本 " is three characters, so a length above three means some version text follows it.
        QVERIFY(version->text().startsWith(QStringLiteral("版本 ")));
        QVERIFY(version->text().size() > 3);
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
