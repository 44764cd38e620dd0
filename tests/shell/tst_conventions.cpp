/*
 * Checks conventions the shell's screens share, each test starting from a fresh harness launched
 * to the tab bar. loginGate sets the IsLogin flags, runs one of LoginGate's two forms and checks
 * which screen ends on top, whether the unpushed target was deleted and whether the car alert
 * appeared. The reply test parses a JSON reply into an ApiReply, shows it with ReplyTip and taps
 * its single button. The Screens tests register a factory or a placeholder under a name and check
 * that Screens::create hands the given inputs to the screen it makes as properties.
 */
#include "support/AppHarness.h"

#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "shell/ApiReply.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/ReplyTip.h"
#include "shell/Screens.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The conventions every screen shares: the two forms of the login gate, the reply alert, and
// screens opened by name.
// A screen that takes an action as an input, as the order details take their list's reload.
class BlockTakingScreen : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(ScreenBlock block READ block WRITE setBlock)
public:
    ScreenBlock block() const { return m_block; }
    // Written through the Q_PROPERTY when Screens::create gets an input named "block", which is
    // how screensTakeAnActionAsAnInput sees the action arrive.
    void setBlock(ScreenBlock block) { m_block = std::move(block); }

private:
    // Empty until set; the test checks it is callable after creation.
    ScreenBlock m_block;
};

class TestConventions : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> harness;

private slots:
    // Runs before every test function and data row, so each row sees a new harness whose top
    // screen is the tab bar's current screen.
    void init()
    {
        harness = std::make_unique<AppHarness>();
        harness->launchToTabBar();
    }
    // Destroying the harness here keeps screens and alerts of one row from reaching the next.
    void cleanup() { harness.reset(); }

    void loginGate_data()
    {
        QTest::addColumn<bool>("carForm");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("hasCar");
        // The objectName expected on top after the gate: "target" when the gated screen is pushed,
        // empty when nothing is pushed and the calling screen stays on top.
        QTest::addColumn<QString>("pushed");   // class pushed, or empty
        QTest::addColumn<bool>("carAlert");
        QTest::newRow("login only, logged out") << false << false << false << QStringLiteral("LoginViewController") << false;
        QTest::newRow("login only, logged in") << false << true << false << QStringLiteral("target") << false;
        QTest::newRow("login and car, logged out") << true << false << false << QStringLiteral("LoginViewController") << false;
        // Logged in but without a car, the car form pushes nothing and shows the car alert
        // instead.
        QTest::newRow("login and car, no car") << true << true << false << QString() << true;
        QTest::newRow("login and car, with car") << true << true << true << QStringLiteral("target") << false;
    }
    void loginGate()
    {
        QFETCH(bool, carForm);
        QFETCH(bool, loggedIn);
        QFETCH(bool, hasCar);
        QFETCH(QString, pushed);
        QFETCH(bool, carAlert);
        // The gate reads these flags, so they are set before it is called.
        IsLogin::sharedManager()->isLog = loggedIn;
        IsLogin::sharedManager()->isCar = hasCar;
        ViewController *from = harness->topScreen();
        // Held by QPointer so the test can see whether the gate deleted the target; the pointer
        // goes null once it is destroyed.
        QPointer<ViewController> target = new ViewController;
        target->setObjectName(QStringLiteral("target"));
        if (carForm)
            LoginGate::loginAndCarOrNO(from, target);
        else
            LoginGate::loginOrNO(from, target);

        ViewController *top = harness->topScreen();
        if (pushed.isEmpty()) {
            QCOMPARE(top, from);
        } else {
            QCOMPARE(top->objectName(), pushed);
            // A pushed screen, whether the target or the login screen, hides the bottom bar.
            QVERIFY(top->hidesBottomBarWhenPushed());
            QVERIFY(harness->tabBar()->isTabBarHidden());
        }
        // A screen that is not pushed is dropped.
        QCOMPARE(target.isNull(), pushed != QLatin1String("target"));
        QCOMPARE(AlertController::top() != nullptr, carAlert);
        if (carAlert) {
            QVERIFY(AlertController::top()->title().isEmpty());
            QCOMPARE(AlertController::top()->message(), QStringLiteral("请先添加车辆"));
            // Tapping "确定" closes the alert and pushes nothing, so the calling screen is still on
            // top.
            harness->tapAlert(QStringLiteral("确定"));
            QCOMPARE(harness->topScreen(), from);
        }
    }

    void carGateVariantRunsItsConfirmAction()
    {
        IsLogin::sharedManager()->isLog = true;
        bool addCar = false;
        // The third argument is the action run when "确定" is tapped on the car alert.
        LoginGate::loginAndCarOrNO(harness->topScreen(), new ViewController, [&] { addCar = true; });
        harness->tapAlert(QStringLiteral("确定"));
        QVERIFY(addCar);
    }

    void replyAlertRunsTheSuccessStepOnlyOnCodeZero_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("runs");
        QTest::newRow("accepted") << QByteArray("{\"code\":0,\"msg\":\"添加成功\"}") << true;
        // The alert shows the reply's msg in both rows; only code 0 runs the success step.
        QTest::newRow("refused") << QByteArray("{\"code\":1,\"msg\":\"车牌号已存在\"}") << false;
    }
    void replyAlertRunsTheSuccessStepOnlyOnCodeZero()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, runs);
        bool ran = false;
        const ApiReply parsed(QJsonDocument::fromJson(reply).object());
        ReplyTip::showReply(harness->topScreen(), parsed, [&] { ran = true; });
        QVERIFY(AlertController::top()->title().isEmpty());
        QCOMPARE(AlertController::top()->message(), parsed.msg());
        // Exactly one button, so a refusal is shown and dismissed the same way as an acceptance.
        QCOMPARE(AlertController::top()->actionTitles(), QStringList{QStringLiteral("确定")});
        harness->tapAlert(QStringLiteral("确定"));
        QCOMPARE(ran, runs);
    }

    void screensOpenByNameWithTheirInputs()
    {
        // A screen not built yet opens as a titled placeholder that keeps its inputs; once the
        // real screen is registered, the same call makes it and hands it the same inputs.
        Screens::registerPlaceholder(QStringLiteral("TestPendingScreen"), QStringLiteral("待建"));
        // Each input's name becomes a property name; placeholder and real screen must both end
        // with idStr set to "42".
        const Screens::Inputs inputs{{QStringLiteral("idStr"), QStringLiteral("42")}};
        std::unique_ptr<ViewController> placeholder(Screens::create(QStringLiteral("TestPendingScreen"), inputs));
        QCOMPARE(placeholder->objectName(), QStringLiteral("TestPendingScreen"));
        QCOMPARE(placeholder->title(), QStringLiteral("待建"));
        QCOMPARE(placeholder->property("idStr").toString(), QStringLiteral("42"));

        Screens::registerScreen(QStringLiteral("TestPendingScreen"), [] {
            auto *screen = new ViewController;
            screen->setObjectName(QStringLiteral("real"));
            return screen;
        });
        // Registering the placeholder again after the real factory does not take over: create
        // still makes the real screen.
        Screens::registerPlaceholder(QStringLiteral("TestPendingScreen"), QStringLiteral("待建"));
        std::unique_ptr<ViewController> real(Screens::create(QStringLiteral("TestPendingScreen"), inputs));
        QCOMPARE(real->objectName(), QStringLiteral("real"));
        // The placeholder's title is not applied to a real screen.
        QVERIFY(real->title().isEmpty());
        QCOMPARE(real->property("idStr").toString(), QStringLiteral("42"));
    }

    void screensTakeAnActionAsAnInput()
    {
        Screens::registerScreen(QStringLiteral("TestBlockScreen"), [] { return new BlockTakingScreen; });
        int runs = 0;
        // ScreenBlock is wrapped in a QVariant so it can travel in Inputs like any other value and
        // be written through BlockTakingScreen's property.
        std::unique_ptr<ViewController> screen(Screens::create(
            QStringLiteral("TestBlockScreen"),
            {{QStringLiteral("block"), QVariant::fromValue(ScreenBlock([&runs] { ++runs; }))}}));
        auto *taking = qobject_cast<BlockTakingScreen *>(screen.get());
        QVERIFY(taking);
        QVERIFY(taking->block());
        // Calling the stored block raises runs from 0 to 1, showing the same callable reached the
        // screen.
        taking->block()();
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(TestConventions)
#include "tst_conventions.moc"
