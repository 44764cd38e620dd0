/*
 * Exercises the registration screen, reached from tab 2 through the login gate and the login
 * screen's zhuceClick. fill types a list of texts into phone, captcha, SMS code, both passwords
 * and referral code in that order. complete supplies a valid set with an empty referral code. The
 * tests cover which empty or mismatched fields block the reg_user request and what that request
 * carries. They also cover how the agreement tick gates the submit button, what the agreement page
 * shows, and how each scripted reply either opens a session or alerts and keeps the form.
 */
#include "support/AppHarness.h"
#include "support/ReplyCodes.h"
#include "support/RequestProbe.h"

#include "account/LoginViewController.h"
#include "account/XieYiViewController.h"
#include "account/ZhuCeViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/UserDefaults.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The registration form: which fields it needs, what it sends, and what each reply does.
class TestRegistration : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    ZhuCeViewController *openRegistration()
    {
        m_app->tabBar()->setSelectedIndex(2);
        LoginGate::pushLogin(m_app->topScreen());
        m_app->top<LoginViewController>()->zhuceClick();
        return m_app->top<ZhuCeViewController>();
    }

    // texts.value(i) gives an empty string past the list's end, so a shorter list leaves the
    // remaining fields empty.
    void fill(ZhuCeViewController *screen, const QStringList &texts)
    {
        const QList<QLineEdit *> fields{screen->phone(), screen->imgNumber(), screen->mesNumber(),
                                        screen->passwordOne(), screen->passwordTwo(), screen->tuiGuang()};
        for (int i = 0; i < fields.size(); ++i)
            m_app->type(fields.at(i), texts.value(i));
    }

    // Both passwords match and the referral code is empty; fieldsAndPasswords replaces one entry
    // of this list per row.
    static QStringList complete()
    {
        return {QStringLiteral("13900000001"), QStringLiteral("AB12"), QStringLiteral("123456"),
                QStringLiteral("secret1"), QStringLiteral("secret1"), QString()};
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->launchToTabBar();
    }

    void cleanup() { m_app.reset(); }

    void fieldsAndPasswords_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("alertTitle");
        // field indexes the complete() list and -1 changes nothing; rows with an empty alertTitle
        // expect no alert at all, only a blocked request.
        QTest::newRow("all filled, no referral code") << -1 << QString() << QString();
        QTest::newRow("empty phone") << 0 << QString() << QString();
        QTest::newRow("empty captcha") << 1 << QString() << QString();
        QTest::newRow("empty SMS code") << 2 << QString() << QString();
        QTest::newRow("empty second password") << 4 << QString() << QString();
        // Example: "secret" against "secret1" must still count as different though one is a prefix
        // of the other, and "Secret1" shows the comparison is case-sensitive.
        QTest::newRow("first is a prefix of the second") << 3 << QStringLiteral("secret") << QStringLiteral("两次密码不一样");
        QTest::newRow("second is a prefix of the first") << 4 << QStringLiteral("secret") << QStringLiteral("两次密码不一样");
        QTest::newRow("differ in case") << 4 << QStringLiteral("Secret1") << QStringLiteral("两次密码不一样");
    }
    void fieldsAndPasswords()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, alertTitle);
        ZhuCeViewController *screen = openRegistration();
        QStringList texts = complete();
        if (field >= 0)
            texts[field] = text;
        fill(screen, texts);
        m_app->click(screen->yesButton());

        // Only the unchanged row sends; every edited row, whether emptied or mismatched, must
        // start no request.
        const bool sends = field < 0;
        QCOMPARE(pendingRequests(QStringLiteral("reg_user")), sends ? 1 : 0);
        if (alertTitle.isEmpty()) {
            QVERIFY(!m_app->alert());
        } else {
            QVERIFY(m_app->alert());
            QCOMPARE(m_app->alert()->title(), alertTitle);
            // A mismatch alert carries its text in the title and leaves the message empty.
            QCOMPARE(m_app->alert()->message(), QString());
        }
        if (sends) {
            QVERIFY(m_app->server().waitForRequest(QStringLiteral("reg_user")));
            // The captcha is not sent; an empty referral code still is.
            QCOMPARE(m_app->server().last(QStringLiteral("reg_user")).rawPairs(),
                     (QList<QByteArray>{"pwd=secret1", "sms_code=123456", "tui=", "user=13900000001"}));
        }
    }

    void agreementTickEnablesSubmit()
    {
        ZhuCeViewController *screen = openRegistration();
        // The agreement starts ticked, so submit starts enabled; unticking disables it, and a
        // complete form then sends nothing.
        QVERIFY(screen->argerButton()->isChecked());
        QVERIFY(screen->yesButton()->isEnabled());
        m_app->click(screen->argerButton());
        QVERIFY(!screen->yesButton()->isEnabled());
        fill(screen, complete());
        m_app->click(screen->yesButton());
        QCOMPARE(pendingRequests(QStringLiteral("reg_user")), 0);
        // Calling argerButtonClick directly must tick the box again and re-enable submit, the same
        // as a tap.
        screen->argerButtonClick();
        QVERIFY(screen->argerButton()->isChecked());
        QVERIFY(screen->yesButton()->isEnabled());
    }

    void agreementPageShowsTheAgreement()
    {
        ZhuCeViewController *screen = openRegistration();
        screen->xieyiButtonClick();
        auto *page = m_app->top<XieYiViewController>();
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("相关协议"));
        QVERIFY(page->textView()->isReadOnly());
        const QString text = page->textView()->toPlainText();
        // Checking an opening phrase and a section marker from further in shows that more than the
        // start of the agreement is loaded.
        QVERIFY(text.contains(QStringLiteral("特别提示")));
        QVERIFY(text.contains(QStringLiteral("九、")));
    }

    void replies_data()
    {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opens");
        QTest::newRow("refused") << ScriptedResponse::json(R"({"code":1,"msg":"该手机号已注册","data":""})")
                                 << QStringLiteral("该手机号已注册") << false;
        // A non-JSON body, like a code 0 reply without a usable token, shows the generic failure
        // text instead of any server message.
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>oops</html>") << QStringLiteral("服务器返回异常，请稍后重试") << false;
        QTest::newRow("code 0 without a token") << ScriptedResponse::json(R"({"code":0,"msg":"注册成功","data":""})")
                                                << QStringLiteral("服务器返回异常，请稍后重试") << false;
        // A token is a JSON string: nothing else in "data" reads as one.
        for (const char *data : {"true", "12345", "1e300"})
            QTest::addRow("code 0, data %s", data)
                << ScriptedResponse::json(QByteArray(R"({"code":0,"msg":"注册成功","data":)") + data + "}")
                << QStringLiteral("服务器返回异常，请稍后重试") << false;
        // The next start would not restore a token this short: it opens nothing now either.
        QTest::newRow("code 0, a token too short to keep") << ScriptedResponse::json(R"({"code":0,"msg":"注册成功","data":"abc"})")
                                                           << QStringLiteral("服务器返回异常，请稍后重试") << false;
        // Only a code 0 reply whose data is a string token long enough to keep opens a session,
        // with no alert.
        QTest::newRow("accepted") << ScriptedResponse::json(R"({"code":0,"msg":"注册成功","data":"1285e0e171c03bfab3b87bc040664d7a"})")
                                  << QString() << true;
        // An HTTP 502 and a dropped connection both show the network message rather than the reply
        // body.
        QTest::newRow("server error") << ScriptedResponse::json("{}", 502) << QStringLiteral("网络异常，请稍后重试") << false;
        QTest::newRow("connection dropped") << ScriptedResponse::dropped() << QStringLiteral("网络异常，请稍后重试") << false;
        // replyCodes adds more code forms, each with message "答复" and a valid token; those marked
        // zero open a session and the rest show "答复".
        for (const ReplyCode &code : replyCodes())
            QTest::addRow("code %s", code.name) << ScriptedResponse::json(code.reply("答复", "\"1285e0e171c03bfab3b87bc040664d7a\""))
                                                << (code.zero ? QString() : QStringLiteral("答复")) << code.zero;
    }
    void replies()
    {
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, message);
        QFETCH(bool, opens);
        // Scripted before the screen opens so the submit's request receives this reply.
        m_app->server().respond(QStringLiteral("reg_user"), response);
        ZhuCeViewController *screen = openRegistration();
        NavigationController *stack = m_app->navigation();
        fill(screen, complete());
        m_app->click(screen->yesButton());

        const IsLogin *session = IsLogin::sharedManager();
        if (opens) {
            // Success unwinds the whole navigation stack to its root screen, not just back to the
            // login screen.
            QVERIFY(AppHarness::waitFor([&] { return stack->viewControllers().size() == 1; }));
            QVERIFY(session->isLog);
            QVERIFY(session->refresh);
            // The session's username holds the returned token while phone keeps the number from
            // the form; the stored default must equal the in-memory token.
            QCOMPARE(session->username, QStringLiteral("1285e0e171c03bfab3b87bc040664d7a"));
            QCOMPARE(session->phone, QStringLiteral("13900000001"));
            QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), session->username);
            QVERIFY(!m_app->alert());
            return;
        }
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), message);
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->topScreen(), screen);
        // After a failed reply the form keeps its entries, shown by the second password still
        // holding "secret1", and no session or stored token appears.
        QCOMPARE(screen->passwordTwo()->text(), QStringLiteral("secret1"));
        QVERIFY(!session->isLog);
        QVERIFY(UserDefaults::standard().stringForKey(QStringLiteral("username")).isNull());
    }
};

QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
