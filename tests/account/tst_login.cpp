#include "support/AppHarness.h"
#include "support/ReplyCodes.h"
#include "support/RequestProbe.h"
#include "support/WriteFaults.h"

#include "account/Forgotpswd.h"
#include "account/LoginViewController.h"
#include "account/ZhuCeViewController.h"
#include "garage/MyCarViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/UserDefaults.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The login screen: what it sends, what a reply does to the session, and where it returns.
class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // Opens the login screen over the root of the person tab.
    LoginViewController *openLogin()
    {
        m_app->tabBar()->setSelectedIndex(2);
        LoginGate::pushLogin(m_app->topScreen());
        return m_app->top<LoginViewController>();
    }

    void typeCredentials(LoginViewController *login, const QString &phone, const QString &password)
    {
        m_app->type(login->username(), phone);
        m_app->type(login->password(), password);
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->launchToTabBar();
    }

    void cleanup() { m_app.reset(); }

    void emptyFieldsSendNothing_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::newRow("no phone") << QString() << QStringLiteral("secret1");
        QTest::newRow("no password") << QStringLiteral("13800000000") << QString();
    }
    void emptyFieldsSendNothing()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        LoginViewController *login = openLogin();
        QVERIFY(login);
        typeCredentials(login, phone, password);
        m_app->click(login->loginButton());
        QCOMPARE(pendingRequests(QStringLiteral("login_user")), 0);
        QVERIFY(!m_app->alert());
        QCOMPARE(m_app->topScreen(), login);
    }

    void refusedLoginStaysLoggedOut()
    {
        m_app->server().respond(QStringLiteral("login_user"),
                                ScriptedResponse::json(R"({"code":1,"msg":"手机号或密码错误","data":""})"));
        LoginViewController *login = openLogin();
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("wrong"));
        m_app->click(login->loginButton());
        QCOMPARE(pendingRequests(QStringLiteral("login_user")), 1);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("登录失败"));
        QCOMPARE(m_app->alert()->message(), QStringLiteral("手机号或密码错误"));
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        m_app->tapAlert(QStringLiteral("确定"));

        const IsLogin *session = IsLogin::sharedManager();
        QVERIFY(!session->isLog);
        QCOMPARE(session->username, QStringLiteral(" "));
        QVERIFY(!session->refresh);
        QVERIFY(UserDefaults::standard().stringForKey(QStringLiteral("username")).isNull());
        QCOMPARE(m_app->topScreen(), login);
        QCOMPARE(login->username()->text(), QStringLiteral("13800000000"));
        QCOMPARE(login->password()->text(), QStringLiteral("wrong"));
    }

    // A login the server accepted opens the session also when the person went back before
    // the reply came; only the screen's return to the root goes with the screen.
    void leavingBeforeTheReplyStillLogsIn()
    {
        m_app->server().respond(QStringLiteral("login_user"),
                                ScriptedResponse::json(R"({"code":0,"msg":"","data":"fedcba9876543210-login"})"));
        m_app->server().hold(QStringLiteral("login_user"));
        LoginViewController *login = openLogin();
        ViewController *below = m_app->navigation()->viewControllers().first();
        QPointer<ViewController> screen = login;
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("login_user")));
        m_app->click(m_app->navigation()->navigationBar()->backButton());
        QVERIFY(AppHarness::waitFor([&] { return screen.isNull(); }));

        FinishedReplies finished;
        m_app->server().release(QStringLiteral("login_user"));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("login_user")) == 1; }));
        const IsLogin *session = IsLogin::sharedManager();
        QVERIFY(session->isLog);
        QCOMPARE(session->username, QStringLiteral("fedcba9876543210-login"));
        QCOMPARE(session->phone, QStringLiteral("13800000000"));
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), session->username);
        QCOMPARE(m_app->topScreen(), below);
        QVERIFY(!m_app->alert());
    }

    // Replies that carry no login token never open a session, and the user is told.
    void replyWithoutTokenOpensNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("html page") << QByteArray("<html><body>502 Bad Gateway</body></html>");
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("code 0 without data") << QByteArray(R"({"code":0,"msg":"登录成功"})");
        QTest::newRow("code 0 with empty data") << QByteArray(R"({"code":0,"msg":"","data":""})");
        QTest::newRow("code 0 with an object") << QByteArray(R"({"code":0,"msg":"","data":{"token":"x"}})");
        QTest::newRow("no code") << QByteArray(R"({"msg":"","data":"abcdefabcdefabcdef"})");
        // A token is a JSON string: nothing else in "data" reads as one.
        QTest::newRow("data true") << QByteArray(R"({"code":0,"msg":"登录成功","data":true})");
        QTest::newRow("data a whole number") << QByteArray(R"({"code":0,"msg":"登录成功","data":12345})");
        QTest::newRow("data a huge number") << QByteArray(R"({"code":0,"msg":"登录成功","data":1e300})");
    }
    void replyWithoutTokenOpensNothing()
    {
        QFETCH(QByteArray, body);
        m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::json(body));
        LoginViewController *login = openLogin();
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("登录失败"));
        QCOMPARE(m_app->alert()->message(), QStringLiteral("服务器返回异常，请稍后重试"));
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(!IsLogin::sharedManager()->isLog);
        QCOMPARE(IsLogin::sharedManager()->username, QStringLiteral(" "));
        QVERIFY(UserDefaults::standard().stringForKey(QStringLiteral("username")).isNull());
        QCOMPARE(m_app->topScreen(), login);
    }

    // Only a code that means 0 opens the session; any other is a refusal whose message is shown.
    void codeIsReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("opens");
        for (const ReplyCode &code : replyCodes())
            QTest::newRow(code.name) << code.reply("答复", "\"3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e\"") << code.zero;
    }
    void codeIsReadStrictly()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, opens);
        m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::json(body));
        LoginViewController *login = openLogin();
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        if (opens) {
            QTRY_COMPARE(m_app->navigation()->viewControllers().size(), 1);
            QVERIFY(IsLogin::sharedManager()->isLog);
            QVERIFY(!m_app->alert());
            return;
        }
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("登录失败"));
        QCOMPARE(m_app->alert()->message(), QStringLiteral("答复"));
        QVERIFY(!IsLogin::sharedManager()->isLog);
        QVERIFY(UserDefaults::standard().stringForKey(QStringLiteral("username")).isNull());
        QCOMPARE(m_app->topScreen(), login);
    }

    // A login that never reached an answer says so, and the form keeps what was typed.
    void failedLoginTellsTheUser_data()
    {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::newRow("server error") << ScriptedResponse::json(R"({"code":0,"data":"3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"})", 500);
        QTest::newRow("connection dropped") << ScriptedResponse::dropped();
    }
    void failedLoginTellsTheUser()
    {
        QFETCH(ScriptedResponse, response);
        m_app->server().respond(QStringLiteral("login_user"), response);
        LoginViewController *login = openLogin();
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("网络异常，请稍后重试"));
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(!IsLogin::sharedManager()->isLog);
        QCOMPARE(m_app->topScreen(), login);
        QCOMPARE(login->password()->text(), QStringLiteral("velmora123"));
    }

    // A gate deep in a tab pushed the login screen; after the login the tab shows its root and
    // the session is open on the wire and on disk.
    void loginFromDeepGateOpensSessionAndReturnsToRoot()
    {
        const QString token = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");
        m_app->server().respond(QStringLiteral("login_user"),
                                ScriptedResponse::ok('"' + token.toUtf8() + '"'));
        m_app->tabBar()->setSelectedIndex(2);
        NavigationController *stack = m_app->navigation();
        auto *first = new ViewController;
        auto *second = new ViewController;
        stack->pushViewController(first, false);
        stack->pushViewController(second, false);
        LoginGate::loginOrNO(second, new MyCarViewController);
        auto *login = m_app->top<LoginViewController>();
        QVERIFY(login);
        QVERIFY(m_app->tabBar()->isTabBarHidden());

        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("p@ss word"));
        m_app->click(login->loginButton());
        QVERIFY(AppHarness::waitFor([&] { return stack->viewControllers().size() == 1; }));

        const RecordedRequest sent = m_app->server().last(QStringLiteral("login_user"));
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.rawPairs(), (QList<QByteArray>{"pwd=p%40ss%20word", "user=13800000000"}));

        const IsLogin *session = IsLogin::sharedManager();
        QVERIFY(session->isLog);
        QVERIFY(session->refresh);
        QCOMPARE(session->username, token);
        QCOMPARE(session->phone, QStringLiteral("13800000000"));
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), token);
        QVERIFY(!m_app->tabBar()->isTabBarHidden());
        QVERIFY(!m_app->alert());

        // The invitation link is asked again, now for the new user.
        QVERIFY(AppHarness::waitFor([&] {
            const auto asked = m_app->server().requestsTo(QStringLiteral("get_user_tui_qr"));
            return std::any_of(asked.cbegin(), asked.cend(), [&](const RecordedRequest &request) {
                return request.formValue(QStringLiteral("token")) == token;
            });
        }));
    }

    // A login that cannot be stored (a full disk) holds for this run and says so, once a run,
    // instead of looking kept until the next start asks for it again.
    void loginThatCannotBeStoredSaysSoOnce()
    {
        const QString token = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");
        m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::ok('"' + token.toUtf8() + '"'));
        const QString message = QStringLiteral("登录信息未能保存到这台电脑，下次启动需要重新登录。");
        {
            FileSizeLimit full{0};
            QVERIFY(full.holds());
            for (int login = 1; login <= 2; ++login) {
                LoginViewController *screen = openLogin();
                typeCredentials(screen, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
                FinishedReplies finished;
                m_app->click(screen->loginButton());
                QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("login_user")) == 1; }));
                QVERIFY(IsLogin::sharedManager()->isLog);
                QCOMPARE(IsLogin::sharedManager()->username, token);
                if (login == 1) {
                    QVERIFY(m_app->waitForAlert());
                    QCOMPARE(m_app->alert()->message(), message);
                    QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
                    m_app->pressKey(Qt::Key_Return);
                }
                QVERIFY(!m_app->alert());
            }
        }
        // As told: the next start asks for the login again.
        UserDefaults::standard().reload();
        m_app->launchToTabBar();
        QVERIFY(!IsLogin::sharedManager()->isLog);
    }

    void leadsToRegistrationAndRecovery()
    {
        LoginViewController *login = openLogin();
        login->zhuceClick();
        auto *registration = m_app->top<ZhuCeViewController>();
        QVERIFY(registration);
        QVERIFY(registration->hidesBottomBarWhenPushed());
        m_app->navigation()->popViewController(false);

        login->findPasd();
        QVERIFY(m_app->top<Forgotpswd>());
        QVERIFY(m_app->tabBar()->isTabBarHidden());
    }

    void enterSendsTheFormThroughItsButton_data()
    {
        // The form, its fields ("name=text"), the field Enter is pressed in, and what is sent.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("enterIn");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("sent");
        const QStringList login{QStringLiteral("username=13800000000"), QStringLiteral("password=secret1")};
        const QStringList registration{QStringLiteral("phone=13900000001"), QStringLiteral("imgNumber=AB12"),
                                       QStringLiteral("mesNumber=123456"), QStringLiteral("passwordOne=secret1"),
                                       QStringLiteral("passwordTwo=secret1")};
        const QStringList recovery{QStringLiteral("phoneTF=13900000001"), QStringLiteral("NumTF=123456"),
                                   QStringLiteral("pswdTF=secret2")};
        const auto row = [](const char *name, const char *form, const QStringList &fields, const char *enterIn,
                            const char *action, int sent) {
            QTest::newRow(name) << QString::fromUtf8(form) << fields << QString::fromUtf8(enterIn)
                                << QString::fromUtf8(action) << sent;
        };
        row("login, in the password", "login", login, "password", "login_user", 1);
        row("login, in the phone number", "login", login, "username", "login_user", 1);
        row("login without a password", "login", login.mid(0, 1), "username", "login_user", 0);
        row("registration", "registration", registration, "passwordTwo", "reg_user", 1);
        row("registration, agreement not ticked", "registration unticked", registration, "passwordTwo", "reg_user", 0);
        row("recovery", "recovery", recovery, "pswdTF", "pwd_wangji", 1);
        row("recovery without the code", "recovery", {recovery.at(0), recovery.at(2)}, "pswdTF", "pwd_wangji", 0);
    }
    void enterSendsTheFormThroughItsButton()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, fields);
        QFETCH(QString, enterIn);
        QFETCH(QString, action);
        QFETCH(int, sent);
        LoginViewController *login = openLogin();
        if (form.startsWith(QLatin1String("registration"))) {
            m_app->click(m_app->find<QPushButton>(QStringLiteral("zhuceButton")));
            QVERIFY(m_app->top<ZhuCeViewController>());
            if (form.endsWith(QLatin1String("unticked")))
                m_app->click(m_app->find<QPushButton>(QStringLiteral("argerButton")));
        } else if (form == QLatin1String("recovery")) {
            m_app->click(m_app->find<QPushButton>(QStringLiteral("findPasdButton")));
            QVERIFY(m_app->top<Forgotpswd>());
        }
        QVERIFY(m_app->topScreen() != login || form == QLatin1String("login"));
        for (const QString &field : std::as_const(fields))
            m_app->type(m_app->topScreen()->findChild<QLineEdit *>(field.section(QLatin1Char('='), 0, 0)),
                        field.section(QLatin1Char('='), 1));
        m_app->topScreen()->findChild<QLineEdit *>(enterIn)->setFocus();
        m_app->pressKey(Qt::Key_Return);
        QCOMPARE(pendingRequests(action), sent);
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
