/*
 * Checks the captcha picture and SMS code steps on the registration, recovery and phone-change
 * screens. Each test gets a fresh harness whose fake server answers verify.html with a red
 * picture. open() reaches one of the three screens and returns its controls in a FlowScreen, so
 * data-driven rows run the same steps on every screen. Server answers can be held and released,
 * which lets a test choose the order in which replies arrive. The registration countdown only
 * ticks when a test calls fire() by hand.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "account/Forgotpswd.h"
#include "account/LoginViewController.h"
#include "account/RevisePhone.h"
#include "account/StateTitleButton.h"
#include "account/ZhuCeViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/RepeatingTimer.h"
#include "platform/TabBarController.h"
#include "shell/LoginGate.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

// The captcha picture and SMS code flow as the registration, recovery and phone-change screens
// use it.
class TestCaptchaSms : public QObject
{
    Q_OBJECT

    struct FlowScreen
    {
        // The pushed screen. The four controls below belong to it and are read from its own
        // accessors, whose names differ from screen to screen.
        ViewController *screen = nullptr;
        QLineEdit *phone = nullptr;
        QLineEdit *captcha = nullptr;
        StateTitleButton *captchaButton = nullptr;
        StateTitleButton *smsButton = nullptr;
    };

    // Made in init and destroyed in cleanup, so no screen, stored state or server script carries
    // over from one test to the next.
    std::unique_ptr<AppHarness> m_app;

    static QByteArray png(const QColor &color) { return ScriptedResponse::png(color); }
    static ScriptedResponse picture(const QColor &color) { return ScriptedResponse::picture(color); }

    // The served pictures are told apart only by the colour of their top-left pixel.
    static QColor shownColor(const StateTitleButton *button)
    {
        return button->backgroundPicture().toImage().pixelColor(0, 0);
    }

    // Opens the login screen on the person tab, then registration or recovery from it; or the
    // phone change on the person tab.
    FlowScreen open(const QString &which)
    {
        // Every flow starts from tab 2, so the pushed screens land on that tab's navigation stack.
        m_app->tabBar()->setSelectedIndex(2);
        if (which == QLatin1String("phone change")) {
            // The phone change goes straight onto the top screen; no login screen comes in
            // between.
            LoginGate::push(m_app->topScreen(), new RevisePhone);
            auto *screen = m_app->top<RevisePhone>();
            return {screen, screen->phoneTF(), screen->imgTF(), screen->setImg(), screen->sendNum()};
        }
        // Registration and recovery can only be reached through the login screen's own buttons.
        LoginGate::pushLogin(m_app->topScreen());
        auto *login = m_app->top<LoginViewController>();
        FlowScreen flow;
        if (which == QLatin1String("registration")) {
            login->zhuceClick();
            auto *screen = m_app->top<ZhuCeViewController>();
            // Registration names its controls differently from the other two screens, and
            // FlowScreen hides that difference from the tests.
            flow = {screen, screen->phone(), screen->imgNumber(), screen->sendimgNumber(), screen->sendmesNumber()};
        } else {
            login->findPasd();
            auto *screen = m_app->top<Forgotpswd>();
            flow = {screen, screen->phoneTF(), screen->imgTF(), screen->setImg(), screen->setNum()};
        }
        return flow;
    }

private slots:
    // Runs once before every test. The interval of 24*3600*1000 = 86,400,000 ms is a day, far
    // longer than any test, so the countdown only moves when fire() is called.
    void initTestCase()
    {
        // The countdown clock is driven by hand here.
        ZhuCeViewController::countdownIntervalMs = 24 * 3600 * 1000;
    }

    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->launchToTabBar();
        // This answer serves every verify.html request until a test scripts a different one.
        m_app->server().respond(QStringLiteral("verify.html"), picture(Qt::red));
    }

    void cleanup() { m_app.reset(); }

    // Each of the three screens gets phones of 10, 11 and 12 characters, and only the 11-character
    // phone may load a captcha.
    void captchaNeedsElevenCharacters_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("loads");
        for (const char *screen : {"registration", "recovery", "phone change"}) {
            const QString name = QString::fromLatin1(screen);
            QTest::addRow("%s, 10", screen) << name << QStringLiteral("1380000000") << false;
            QTest::addRow("%s, 11", screen) << name << QStringLiteral("13800000000") << true;
            QTest::addRow("%s, 12", screen) << name << QStringLiteral("138000000000") << false;
        }
    }
    void captchaNeedsElevenCharacters()
    {
        QFETCH(QString, screen);
        QFETCH(QString, phone);
        QFETCH(bool, loads);
        const FlowScreen flow = open(screen);
        // The title is kept so that a refused tap can be shown to leave it unchanged.
        const QString title = flow.captchaButton->text();
        m_app->type(flow.phone, phone);
        m_app->click(flow.captchaButton);
        // The count is taken right after the click. A phone of the wrong length must therefore
        // start no request at all, not just one that fails later.
        QCOMPARE(pendingRequests(QStringLiteral("verify.html")), loads ? 1 : 0);
        if (!loads) {
            QCOMPARE(flow.captchaButton->text(), title);
            return;
        }
        // While a captcha loads, the title is cleared so that only the picture shows on the
        // button.
        QCOMPARE(flow.captchaButton->text(), QString());
        QVERIFY(AppHarness::waitFor([&] { return !flow.captchaButton->backgroundPicture().isNull(); }));
        QCOMPARE(shownColor(flow.captchaButton), QColor(Qt::red));
        const RecordedRequest sent = m_app->server().last(QStringLiteral("verify.html"));
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.path, QByteArray("/index.php/App/Web/verify.html"));
        // For the 11-character row the query is the single pair phone=13800000000, with the digits
        // unchanged.
        QCOMPARE(sent.query, "phone=" + phone.toLatin1());
    }

    // Whatever was typed stays one query value: it cannot add parameters or change the path.
    void captchaPhoneIsEscaped()
    {
        const FlowScreen flow = open(QStringLiteral("registration"));
        // This text is 11 characters long, which is what the captcha button needs, so the request
        // goes out even with these symbols in it.
        m_app->type(flow.phone, QStringLiteral("1380#&x=1 2"));
        m_app->click(flow.captchaButton);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("verify.html")));
        const RecordedRequest sent = m_app->server().last(QStringLiteral("verify.html"));
        QCOMPARE(sent.path, QByteArray("/index.php/App/Web/verify.html"));
        // Each reserved character is percent-encoded: # becomes %23, & becomes %26, = becomes %3D
        // and the space becomes %20. The server therefore sees one phone parameter.
        QCOMPARE(sent.query, QByteArray("phone=1380%23%26x%3D1%202"));
    }

    // Two taps in a row: only the second captcha is valid on the server, so only its picture
    // may be shown, whichever answer comes last.
    void onlyTheLatestCaptchaIsShown()
    {
        const FlowScreen flow = open(QStringLiteral("registration"));
        // Answers are matched on the query, so each phone gets its own colour: the first red, the
        // second blue.
        m_app->server().respond(QStringLiteral("phone=13900000001"), picture(Qt::red));
        m_app->server().respond(QStringLiteral("phone=13900000002"), picture(Qt::blue));
        // Both replies are held, so the test alone decides which one arrives first.
        m_app->server().hold(QStringLiteral("phone=13900000001"));
        m_app->server().hold(QStringLiteral("phone=13900000002"));
        // Counts only the replies that finish from this point on.
        FinishedReplies finished;

        m_app->type(flow.phone, QStringLiteral("13900000001"));
        m_app->click(flow.captchaButton);
        m_app->type(flow.phone, QStringLiteral("13900000002"));
        m_app->click(flow.captchaButton);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("verify.html"), 2));

        // The newer blue reply is released first and shows. The older red reply is released
        // afterwards and must not replace it.
        m_app->server().release(QStringLiteral("phone=13900000002"));
        QVERIFY(AppHarness::waitFor([&] { return !flow.captchaButton->backgroundPicture().isNull(); }));
        m_app->server().release(QStringLiteral("phone=13900000001"));
        // Waiting for both replies to finish gives the late red reply its full chance to overwrite
        // the picture before the colour is checked.
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("verify.html")) == 2; }));
        QCOMPARE(shownColor(flow.captchaButton), QColor(Qt::blue));
    }

    // A 500 status fails even though its body is a valid picture, and a 200 status fails when its
    // body is JSON.
    void failedCaptchaLeavesButtonBlank_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << png(Qt::blue) << 500;
        QTest::newRow("not a picture") << QByteArray("{\"code\":1}") << 200;
    }
    void failedCaptchaLeavesButtonBlank()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        const FlowScreen flow = open(QStringLiteral("recovery"));
        m_app->type(flow.phone, QStringLiteral("13900000001"));
        m_app->click(flow.captchaButton);
        // A picture is shown first, so a blank button afterwards proves the failure cleared the
        // old picture.
        QVERIFY(AppHarness::waitFor([&] { return !flow.captchaButton->backgroundPicture().isNull(); }));

        ScriptedResponse failing = ScriptedResponse::json(body, status);
        // Replaces the default red picture for the second tap only in this test.
        m_app->server().respond(QStringLiteral("verify.html"), failing);
        m_app->click(flow.captchaButton);
        QVERIFY(AppHarness::waitFor([&] { return flow.captchaButton->backgroundPicture().isNull(); }));
        QCOMPARE(flow.captchaButton->text(), QString());
        // A failed captcha is silent: no alert comes up.
        QVERIFY(!m_app->alert());
    }

    // The rules differ per screen. On registration an empty captcha alerts before the phone length
    // is checked, and with a captcha the phone must be 11 characters or nothing is sent, silently.
    // Recovery and phone change only need both fields to be non-empty, so a 10-character phone
    // still sends on recovery.
    void smsButtonChecksFields_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("captcha");
        QTest::addColumn<bool>("sends");
        QTest::addColumn<QString>("alertTitle");
        const QString reg = QStringLiteral("registration");
        const QString rec = QStringLiteral("recovery");
        const QString eleven = QStringLiteral("13900000001");
        const QString noCaptcha = QStringLiteral("图片验证码不能为空");
        QTest::newRow("registration, no captcha") << reg << eleven << QString() << false << noCaptcha;
        QTest::newRow("registration, no captcha, short phone") << reg << QStringLiteral("1390000000") << QString() << false << noCaptcha;
        QTest::newRow("registration, 10") << reg << QStringLiteral("1390000000") << QStringLiteral("AB12") << false << QString();
        QTest::newRow("registration, 12") << reg << QStringLiteral("139000000012") << QStringLiteral("AB12") << false << QString();
        QTest::newRow("registration, 11") << reg << eleven << QStringLiteral("AB12") << true << QString();
        QTest::newRow("recovery, no phone") << rec << QString() << QStringLiteral("AB12") << false << QString();
        QTest::newRow("recovery, no captcha") << rec << eleven << QString() << false << QString();
        QTest::newRow("recovery, 10") << rec << QStringLiteral("1390000000") << QStringLiteral("AB12") << true << QString();
        QTest::newRow("recovery, 11") << rec << eleven << QStringLiteral("AB12") << true << QString();
        const QString change = QStringLiteral("phone change");
        QTest::newRow("phone change, no phone") << change << QString() << QStringLiteral("AB12") << false << QString();
        QTest::newRow("phone change, no captcha") << change << eleven << QString() << false << QString();
        QTest::newRow("phone change, 11") << change << eleven << QStringLiteral("AB12") << true << QString();
    }
    void smsButtonChecksFields()
    {
        QFETCH(QString, screen);
        QFETCH(QString, phone);
        QFETCH(QString, captcha);
        QFETCH(bool, sends);
        QFETCH(QString, alertTitle);
        const FlowScreen flow = open(screen);
        m_app->type(flow.phone, phone);
        m_app->type(flow.captcha, captcha);
        m_app->click(flow.smsButton);
        // Counted right after the click, so a refused row must not start a request at all.
        QCOMPARE(pendingRequests(QStringLiteral("send_sms")), sends ? 1 : 0);
        if (alertTitle.isEmpty()) {
            QVERIFY(!m_app->alert());
        } else {
            QVERIFY(m_app->alert());
            QCOMPARE(m_app->alert()->title(), alertTitle);
            // The alert has a title, an empty message and a single 确定 action.
            QCOMPARE(m_app->alert()->message(), QString());
            QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        }
        if (sends) {
            QVERIFY(m_app->server().waitForRequest(QStringLiteral("send_sms")));
            // The form holds exactly two pairs in this order with the typed values unchanged, for
            // example phone=13900000001 then yzm=AB12.
            QCOMPARE(m_app->server().last(QStringLiteral("send_sms")).rawPairs(),
                     (QList<QByteArray>{"phone=" + phone.toLatin1(), "yzm=" + captcha.toLatin1()}));
        }
    }

    // A refusal with code 1 must alert, and a body that is not JSON must stay silent. In both
    // cases the button stays usable on all three screens.
    void refusedSmsKeepsButtonEnabled_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("alerts");
        for (const char *screen : {"registration", "recovery", "phone change"}) {
            QTest::addRow("%s, refused", screen) << QString::fromLatin1(screen)
                                                 << QByteArray(R"({"code":1,"msg":"图片验证码错误","data":""})") << true;
            QTest::addRow("%s, not JSON", screen) << QString::fromLatin1(screen) << QByteArray("busy") << false;
        }
    }
    void refusedSmsKeepsButtonEnabled()
    {
        QFETCH(QString, screen);
        QFETCH(QByteArray, body);
        QFETCH(bool, alerts);
        // Scripted before the screen opens, so the screen's first send already gets this answer.
        m_app->server().respond(QStringLiteral("send_sms"), ScriptedResponse::json(body));
        FinishedReplies finished;
        const FlowScreen flow = open(screen);
        m_app->type(flow.phone, QStringLiteral("13900000001"));
        m_app->type(flow.captcha, QStringLiteral("AB12"));
        m_app->click(flow.smsButton);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("send_sms")) == 1; }));
        if (alerts) {
            QVERIFY(m_app->alert());
            QCOMPARE(m_app->alert()->title(), QString());
            // The server's own msg is not shown; the alert uses its own fixed text and has no
            // title.
            QCOMPARE(m_app->alert()->message(), QStringLiteral("手机号或图片验证码错误"));
        } else {
            QVERIFY(!m_app->alert());
        }
        // After a refusal the person can tap again at once.
        QVERIFY(flow.smsButton->isEnabled());
    }

    // The registration countdown on a clock driven by hand: 59 down to 1 on the disabled
    // button, then the button is back with its title and the clock pauses; a new code starts
    // it again at 60.
    void registrationCountdown()
    {
        const FlowScreen flow = open(QStringLiteral("registration"));
        auto *screen = static_cast<ZhuCeViewController *>(flow.screen);
        // The same clock object serves both rounds, so the second round proves that a paused clock
        // starts again.
        RepeatingTimer *clock = screen->timer();
        m_app->type(flow.phone, QStringLiteral("13900000001"));
        m_app->type(flow.captcha, QStringLiteral("AB12"));

        for (int round = 0; round < 2; ++round) {
            m_app->click(flow.smsButton);
            // The first tick comes as soon as the code is sent.
            QVERIFY(AppHarness::waitFor([&] { return screen->ss() == 59; }));
            QVERIFY(!flow.smsButton->isEnabled());
            QCOMPARE(flow.smsButton->text(), QStringLiteral("59"));
            QVERIFY(!clock->isPaused());
            // 58 manual ticks take the count from 59 down to 1, and the button must stay disabled
            // and show the number the whole time.
            for (int expected = 58; expected >= 1; --expected) {
                clock->fire();
                QCOMPARE(screen->ss(), expected);
                QVERIFY(!flow.smsButton->isEnabled());
                QCOMPARE(flow.smsButton->text(), QString::number(expected));
            }
            // This is the 60th tick, counting the one at send, and it reaches 0 and gives the
            // button back.
            clock->fire();
            QCOMPARE(screen->ss(), 0);
            QVERIFY(flow.smsButton->isEnabled());
            QCOMPARE(flow.smsButton->text(), QStringLiteral("短信验证码"));
            QVERIFY(clock->isPaused());
        }
        // Each round sends exactly one code, so no tick or pause sends a second request.
        QCOMPARE(m_app->server().count(QStringLiteral("send_sms")), 2);
    }

    void countdownStopsWithItsScreen()
    {
        const FlowScreen flow = open(QStringLiteral("registration"));
        // A QPointer goes null when the timer is deleted, which lets the test watch the timer's
        // lifetime from outside.
        QPointer<RepeatingTimer> clock = static_cast<ZhuCeViewController *>(flow.screen)->timer();
        QVERIFY(clock);
        m_app->navigation()->popViewController(false);
        // The timer must be destroyed together with its screen, not left running after the pop.
        QVERIFY(AppHarness::waitFor([&] { return clock.isNull(); }));
    }

    // By keyboard: Enter on the SMS button keeps the focus on it while the code is asked for;
    // once the code is sent the button can no longer act (the countdown, or "已发送") and the
    // focus goes on to the next control, where the person types on.
    void theFocusLeavesTheSentSmsButton_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("next");
        // The object name of the control that should take the focus once the code has gone out on
        // each screen.
        QTest::newRow("registration") << QStringLiteral("registration") << QStringLiteral("passwordOne");
        QTest::newRow("recovery") << QStringLiteral("recovery") << QStringLiteral("pswdTF");
        QTest::newRow("phone change") << QStringLiteral("phone change") << QStringLiteral("button");
    }
    void theFocusLeavesTheSentSmsButton()
    {
        QFETCH(QString, screen);
        QFETCH(QString, next);
        const FlowScreen flow = open(screen);
        // Keyboard focus and key presses only reach the widgets once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        m_app->type(flow.phone, QStringLiteral("13900000001"));
        m_app->type(flow.captcha, QStringLiteral("AB12"));
        QVERIFY(AppHarness::tabTo(flow.smsButton));
        // Holding the reply lets the test look at the button while the request is still in flight.
        m_app->server().hold(QStringLiteral("send_sms"));
        m_app->pressKey(Qt::Key_Return);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("send_sms")));
        QVERIFY(!flow.smsButton->isEnabled());
        // While the request waits, the disabled button keeps the focus.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(flow.smsButton));
        // Created after the request left but before its release, so it counts just that one reply.
        FinishedReplies finished;
        m_app->server().release(QStringLiteral("send_sms"));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("send_sms")) == 1; }));
        QVERIFY(!flow.smsButton->isEnabled());
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), next);
        // The focused control must lie inside this screen, not in some other screen that has a
        // control with the same name.
        QVERIFY(flow.screen->isAncestorOf(focused));
    }

    // Only recovery and phone change are covered, since registration counts down instead.
    void smsButtonStaysSent_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("recovery") << QStringLiteral("recovery");
        QTest::newRow("phone change") << QStringLiteral("phone change");
    }
    void smsButtonStaysSent()
    {
        QFETCH(QString, screen);
        const FlowScreen flow = open(screen);
        // The starting title here differs from registration's 短信验证码.
        QCOMPARE(flow.smsButton->text(), QStringLiteral("发送验证码"));
        m_app->type(flow.phone, QStringLiteral("13900000001"));
        m_app->type(flow.captcha, QStringLiteral("AB12"));
        FinishedReplies finished;
        m_app->click(flow.smsButton);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("send_sms")) == 1; }));
        QVERIFY(!flow.smsButton->isEnabled());
        QCOMPARE(flow.smsButton->text(), QStringLiteral("已发送"));
        // A tap on the disabled button sends nothing more.
        m_app->click(flow.smsButton);
        // Neither a pending request nor a second recorded request may come from the tap on the
        // disabled button.
        QCOMPARE(pendingRequests(QStringLiteral("send_sms")), 0);
        QCOMPARE(m_app->server().count(QStringLiteral("send_sms")), 1);
    }
};

QTEST_MAIN(TestCaptchaSms)
#include "tst_captchasms.moc"
