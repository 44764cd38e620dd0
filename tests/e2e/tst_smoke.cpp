#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "shell/TabBarViewController.h"
#include "shell/WellcomeViewController.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

// The application against the real sandbox: the first start from the welcome pages to the
// tab bar, in process (with screenshots), and the built binary on its own.
class TestSmoke : public QObject
{
    Q_OBJECT

    SandboxProcess sandbox;

private slots:
    void initTestCase() { QVERIFY2(sandbox.start(), "velmora-sandbox did not start"); }

    void firstStartReachesTheTabBar()
    {
        AppHarness harness;
        harness.useServer(sandbox.baseUrl());
        harness.launch();
        auto *welcome = qobject_cast<WellcomeViewController *>(harness.window()->rootViewController());
        QVERIFY(welcome);
        harness.screenshot(QStringLiteral("welcome"));

        welcome->imClick();
        QVERIFY(AppHarness::waitFor([&] { return harness.tabBar() != nullptr; }));
        QVERIFY(harness.tabBar()->isVisible());
        harness.screenshot(QStringLiteral("tabbar"));
        QVERIFY(AppHarness::waitFor([&] { return sandbox.output().contains(QStringLiteral("get_user_tui_qr")); }));
    }

    // The built binary on its own: it starts against the sandbox, a second start on the same
    // data folder hands its URL to it and ends, and SIGTERM or SIGINT end it cleanly through
    // its event loop (the second start's socket is gone afterwards).
    void builtBinaryStartsAgainstTheSandbox_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void builtBinaryStartsAgainstTheSandbox()
    {
        QFETCH(int, signal);
        const QString binary = qEnvironmentVariable("VELMORA_APP_BIN");
        QVERIFY(!binary.isEmpty());
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("velmora.ini"));
        const QString device = QStringLiteral("SMOKE-TEST-DEVICE-") + QString::number(signal);
        {
            QSaveFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("[server]\nmain=%1\napp=%1\n[push]\nclientId=smoke-client\nappSecret=smoke\n")
                           .arg(sandbox.baseUrl()).toUtf8());
            QVERIFY(file.commit());
        }
        // A later start: the binary goes straight to the tab bar.
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkdir(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        {
            QSaveFile file(data + QStringLiteral("/UserDefaults.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(QJsonObject{{QStringLiteral("firstIn"), QStringLiteral("1")},
                                                 {QStringLiteral("UUID"), device}})
                           .toJson());
            QVERIFY(file.commit());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QStringList arguments{QStringLiteral("--config"), config, QStringLiteral("--data-dir"), data};
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(binary, arguments);
        QVERIFY(app.waitForStarted(10000));
        // The push client's report reaches the second server with the stored device id.
        QVERIFY(AppHarness::waitFor([&] { return sandbox.output().contains(device); }, 20000));
        QCOMPARE(app.state(), QProcess::Running);
        const auto startsOf = [&] { return sandbox.output().count(QStringLiteral("uuid=\"") + device + QLatin1Char('"')); };
        QCOMPARE(startsOf(), 1);

        // A second start with a link: the running application opens the tips page, which asks
        // the second server; the second start ends without a window of its own.
        const int tipsBefore = int(sandbox.output().count(QStringLiteral("tips.getTips")));
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(binary, arguments + QStringList{QStringLiteral("velmorayangche://tips")});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(AppHarness::waitFor([&] { return sandbox.output().count(QStringLiteral("tips.getTips")) > tipsBefore; }, 20000));
        QCOMPARE(app.state(), QProcess::Running);
        QCOMPARE(startsOf(), 1);

        const QString socket = data + QStringLiteral("/velmora.sock");
        QVERIFY(QFileInfo::exists(socket));
        ::kill(pid_t(app.processId()), signal);
        QVERIFY(app.waitForFinished(20000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(socket));
    }
};

QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
