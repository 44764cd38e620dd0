/*
 * Drives the password-recovery screen through a new AppHarness for each test. Each test reaches
 * Forgotpswd the way a user would: tab 2, then the login gate, then the login screen's findPasd.
 * The tests check that the screen's tappable accessibility names are distinct. They check which
 * empty fields stop the pwd_wangji request and which form pairs it carries. They also check how a
 * success or failure reply alerts and navigates. The reply tests also confirm that the session
 * stays logged out and no username is stored, so recovery never opens a session.
 */
#include "support/AccessibilityTree.h"
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "account/Forgotpswd.h"
#include "account/LoginViewController.h"
#include "platform/AlertController.h"
#include "platform/TabBarController.h"
#include "platform/UserDefaults.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Password recovery: what it needs, what it sends, and that it leaves the session alone.
class TestRecovery : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Set by openRecovery and kept so replyAlertAndReturn can compare the top screen with the
    // login screen that pushed the recovery screen.
    LoginViewController *m_login = nullptr;

    // Returns whatever top<Forgotpswd>() yields after findPasd, so the result depends on that call
    // having pushed the recovery screen synchronously.
    Forgotpswd *openRecovery()
    {
        m_app->tabBar()->setSelectedIndex(2);
        LoginGate::pushLogin(m_app->topScreen());
        m_login = m_app->top<LoginViewController>();
        m_login->findPasd();
        return m_app->top<Forgotpswd>();
    }

private slots:
    void init()
    {
        // A new harness for each test means no screen stack, alert or scripted reply carries over;
        // cleanup destroys it again.
        m_app = std::make_unique<AppHarness>();
        m_app->launchToTabBar();
    }

    void cleanup() { m_app.reset(); }

    // Both code buttons read "发送验证码"; a screen reader tells them apart by what they do,
    // and no two controls of the screen share a name.
    void codeButtonsHaveNamesOfTheirOwn()
    {
        Forgotpswd *screen = openRecovery();
        QVERIFY(screen);
        const AccessibilityTree tree(screen);
        QStringList names;
        for (const AccessibilityTree::Element &element : tree.elements())
            if (AccessibilityTree::tapRoles().contains(element.role))
                names << element.name;
        // removeDuplicates returns how many entries it dropped, so zero means every tappable name
        // is unique; on failure the message lists all names joined by '|'.
        QVERIFY2(names.removeDuplicates() == 0, qPrintable(names.join(QLatin1Char('|'))));
        // Each code button must be found under its own name, so the shared caption "发送验证码" is
        // never what a screen reader hears.
        QVERIFY(tree.press(QStringLiteral("获取图片验证码"), AccessibilityTree::Dry));
        QVERIFY(tree.press(QStringLiteral("发送短信验证码"), AccessibilityTree::Dry));
        QVERIFY(!names.contains(QStringLiteral("发送验证码")));
    }

    void confirmNeedsPhoneCodeAndPassword_data()
    {
        QTest::addColumn<int>("emptyField");
        QTest::addColumn<bool>("sends");
        // emptyField indexes the fields list built in the test (0 phone, 1 captcha, 2 SMS code, 3
        // password); -1 leaves every field filled.
        QTest::newRow("all filled") << -1 << true;
        QTest::newRow("no phone") << 0 << false;
        // The captcha is not required for this request and is never among the sent pairs, so
        // leaving it empty still sends.
        QTest::newRow("no captcha still sends") << 1 << true;
        QTest::newRow("no SMS code") << 2 << false;
        QTest::newRow("no password") << 3 << false;
    }
    void confirmNeedsPhoneCodeAndPassword()
    {
        QFETCH(int, emptyField);
        QFETCH(bool, sends);
        Forgotpswd *screen = openRecovery();
        const QList<QLineEdit *> fields{screen->phoneTF(), screen->imgTF(), screen->NumTF(), screen->pswdTF()};
        const QStringList texts{QStringLiteral("13800000000"), QStringLiteral("AB12"), QStringLiteral("654321"),
                                QStringLiteral("n3w pass&")};
        for (int i = 0; i < fields.size(); ++i)
            m_app->type(fields.at(i), i == emptyField ? QString() : texts.at(i));
        QVERIFY(screen->pswdTF()->echoMode() == QLineEdit::Password);
        m_app->click(screen->button());
        // Counted straight after the click, so only requests the click started synchronously are
        // seen.
        QCOMPARE(pendingRequests(QStringLiteral("pwd_wangji")), sends ? 1 : 0);
        if (sends) {
            QVERIFY(m_app->server().waitForRequest(QStringLiteral("pwd_wangji")));
            // Pairs are compared raw, so the password's space and ampersand must arrive
            // percent-encoded as %20 and %26, and "AB12" must not appear.
            QCOMPARE(m_app->server().last(QStringLiteral("pwd_wangji")).rawPairs(),
                     (QList<QByteArray>{"new_pwd=n3w%20pass%26", "phone=13800000000", "sms_code=654321"}));
        }
    }

    void replyAlertAndReturn_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("pops");
        QTest::newRow("accepted") << QByteArray(R"({"code":0,"msg":"密码已重置","data":""})") << true;
        QTest::newRow("refused") << QByteArray(R"({"code":1,"msg":"短信验证码错误","data":""})") << false;
    }
    void replyAlertAndReturn()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, pops);
        // The reply is scripted before the screen opens so that the click's request receives it.
        m_app->server().respond(QStringLiteral("pwd_wangji"), ScriptedResponse::json(body));
        Forgotpswd *screen = openRecovery();
        m_app->type(screen->phoneTF(), QStringLiteral("13800000000"));
        m_app->type(screen->NumTF(), QStringLiteral("654321"));
        m_app->type(screen->pswdTF(), QStringLiteral("newpass1"));
        m_app->click(screen->button());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QString());
        // The alert has no title and shows the reply's msg verbatim, read back out of the same
        // body.
        QCOMPARE(m_app->alert()->message(), QJsonDocument::fromJson(body).object().value("msg").toString());
        m_app->tapAlert(QStringLiteral("确定"));
        // Only the accepted reply pops back to the login screen that pushed the recovery screen; a
        // refusal keeps the recovery screen on top for another try.
        QCOMPARE(m_app->topScreen(), pops ? static_cast<ViewController *>(m_login) : screen);
        QVERIFY(!IsLogin::sharedManager()->isLog);
        // The logged-out username is a single space, and the stored default stays null rather than
        // being written.
        QCOMPARE(IsLogin::sharedManager()->username, QStringLiteral(" "));
        QVERIFY(UserDefaults::standard().stringForKey(QStringLiteral("username")).isNull());
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
