/*
 * Checks that each request button on the account screens sends one request when tapped twice in
 * quick succession. For every data row, the scripted server first gets a refusal reply and holds
 * the named action. prepare then opens and fills the screen and returns its button. The test taps
 * twice, counts the pending requests and releases the reply. It then waits for the reply and its
 * alert before checking that the button is enabled again. init must give each row a stored token
 * and the tab at index 2, because prepare pushes onto whatever screen is on top.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "account/AdviceViewController.h"
#include "account/Forgotpswd.h"
#include "account/LoginViewController.h"
#include "account/RevisePawd.h"
#include "account/RevisePhone.h"
#include "account/StateTitleButton.h"
#include "account/ZhuCeViewController.h"
#include "platform/AlertController.h"
#include "platform/TabBarController.h"
#include "shell/LoginGate.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Every button of the account screens that sends a request: two quick taps send one request,
// the button waits for the reply, and it is back once the reply came.
class TestOneTap : public QObject
{
    Q_OBJECT

    static inline const QString Token = QStringLiteral("0123456789abcdef-onetap");
    // Rebuilt in init and dropped in cleanup, so each data row starts from a new app and no held
    // request or open screen carries over to the next row.
    std::unique_ptr<AppHarness> m_app;

    // Pairs fields and texts by index, so texts needs at least as many entries as fields.
    void fill(const QList<QLineEdit *> &fields, const QStringList &texts)
    {
        for (int i = 0; i < fields.size(); ++i)
            m_app->type(fields.at(i), texts.at(i));
    }

    // Returns the harness's top screen of type T rather than the pointer passed in, so callers
    // work on the screen actually shown.
    template <class T> T *push(T *screen)
    {
        LoginGate::push(m_app->topScreen(), screen);
        return m_app->top<T>();
    }

    // Opens the login screen, then calls one of its member functions (zhuceClick or findPasd
    // here). Registration and recovery are reached from login rather than pushed directly.
    template <class T> T *fromLogin(void (LoginViewController::*open)())
    {
        LoginGate::pushLogin(m_app->topScreen());
        (m_app->top<LoginViewController>()->*open)();
        return m_app->top<T>();
    }

    // Opens the screen, fills in what its button needs and gives the button.
    QAbstractButton *prepare(const QString &which)
    {
        // One phone number and captcha text are shared by every screen, so rows differ only in the
        // screen and button chosen.
        const QString phone = QStringLiteral("13900000001");
        const QString captcha = QStringLiteral("AB12");
        if (which == QLatin1String("login")) {
            auto *login = push(new LoginViewController);
            fill({login->username(), login->password()}, {phone, QStringLiteral("secret1")});
            return login->loginButton();
        }
        // Keys are matched by prefix, so "registration" and "registration SMS" open the same
        // screen. The "SMS" suffix then picks the code-sending button instead of the submit
        // button.
        if (which.startsWith(QLatin1String("registration"))) {
            auto *screen = fromLogin<ZhuCeViewController>(&LoginViewController::zhuceClick);
            fill({screen->phone(), screen->imgNumber(), screen->mesNumber(), screen->passwordOne(),
                  screen->passwordTwo()},
                 {phone, captcha, QStringLiteral("123456"), QStringLiteral("secret1"), QStringLiteral("secret1")});
            // The cast gives both branches of the conditional the common type QAbstractButton *,
            // because the two buttons are read through different getters.
            return which.endsWith(QLatin1String("SMS")) ? static_cast<QAbstractButton *>(screen->sendmesNumber())
                                                        : screen->yesButton();
        }
        if (which.startsWith(QLatin1String("recovery"))) {
            auto *screen = fromLogin<Forgotpswd>(&LoginViewController::findPasd);
            fill({screen->phoneTF(), screen->imgTF(), screen->NumTF(), screen->pswdTF()},
                 {phone, captcha, QStringLiteral("123456"), QStringLiteral("secret1")});
            return which.endsWith(QLatin1String("SMS")) ? static_cast<QAbstractButton *>(screen->setNum())
                                                        : screen->button();
        }
        // Same prefix-and-suffix choice as above: "phone change SMS" returns sendNum, plain "phone
        // change" returns button.
        if (which.startsWith(QLatin1String("phone change"))) {
            auto *screen = push(new RevisePhone);
            fill({screen->phoneTF(), screen->imgTF(), screen->NumTF()}, {phone, captcha, QStringLiteral("123456")});
            return which.endsWith(QLatin1String("SMS")) ? static_cast<QAbstractButton *>(screen->sendNum())
                                                        : screen->button();
        }
        // Matched exactly, because this screen has only one request button.
        if (which == QLatin1String("password change")) {
            auto *screen = push(new RevisePawd);
            fill({screen->oldTF(), screen->nowTF()}, {QStringLiteral("secret1"), QStringLiteral("secret2")});
            return screen->button();
        }
        // Any key not matched above, which in the data is only "advice", falls through to the
        // feedback screen. Its text area takes setPlainText directly instead of going through
        // fill.
        auto *advice = push(new AdviceViewController);
        advice->textfield()->setPlainText(QStringLiteral("保养预约的时间可以再多一些"));
        return advice->postButton();
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        // A stored username token makes the app start logged in, so the screens that change the
        // account have a session.
        m_app->setStoredDefault(QStringLiteral("username"), Token);
        m_app->launchWithHomeHeld();
        // Index 2 is the tab from which push and pushLogin start in prepare.
        m_app->tabBar()->setSelectedIndex(2);
    }

    void cleanup() { m_app.reset(); }

    // Each row pairs a screen key for prepare with the action name that the scripted server counts
    // and holds.
    void twoQuickTapsSendOneRequest_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("action");
        QTest::newRow("登录") << QStringLiteral("login") << QStringLiteral("login_user");
        QTest::newRow("注册") << QStringLiteral("registration") << QStringLiteral("reg_user");
        QTest::newRow("注册, 短信验证码") << QStringLiteral("registration SMS") << QStringLiteral("send_sms");
        QTest::newRow("找回密码, 确认") << QStringLiteral("recovery") << QStringLiteral("pwd_wangji");
        QTest::newRow("找回密码, 发送验证码") << QStringLiteral("recovery SMS") << QStringLiteral("send_sms");
        QTest::newRow("修改手机号, 确认修改") << QStringLiteral("phone change") << QStringLiteral("modify_user_phone");
        QTest::newRow("修改手机号, 发送验证码") << QStringLiteral("phone change SMS") << QStringLiteral("send_sms");
        QTest::newRow("修改密码, 确认修改") << QStringLiteral("password change") << QStringLiteral("pwd_modify");
        QTest::newRow("意见反馈, 提交") << QStringLiteral("advice") << QStringLiteral("yijian_fankui");
    }
    void twoQuickTapsSendOneRequest()
    {
        QFETCH(QString, screen);
        QFETCH(QString, action);
        // A refusal, so that every screen stays and its button comes back.
        m_app->server().respond(action, ScriptedResponse::json(R"({"code":1,"msg":"请稍后再试","data":""})"));
        // Held before any tap, so the first request stays pending and the second tap arrives while
        // the button should already be waiting.
        m_app->server().hold(action);
        QAbstractButton *button = prepare(screen);
        // The button must start enabled; one that was already disabled would make the later checks
        // meaningless.
        QVERIFY(button && button->isEnabled());

        m_app->click(button);
        m_app->click(button);
        // Counted while the request is still held. A second request from the double tap would show
        // here as 2.
        QCOMPARE(pendingRequests(action), 1);
        // While the reply is held, the button must remain disabled.
        QVERIFY(!button->isEnabled());

        // Created before release so that it records the reply finishing, even one that completes
        // immediately.
        FinishedReplies finished;
        m_app->server().release(action);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(action) == 1; }));
        // The refusal ends in an alert, which is awaited before the button is checked.
        QVERIFY(m_app->waitForAlert());
        QVERIFY(button->isEnabled());
        // The server's total for the action after release shows that no second request was queued
        // and sent later.
        QCOMPARE(m_app->server().count(action), 1);
    }
};

QTEST_MAIN(TestOneTap)
#include "tst_onetap.moc"
