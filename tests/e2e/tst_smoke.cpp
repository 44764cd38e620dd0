#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "shell/TabBarViewController.h"
#include "shell/WellcomeViewController.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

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

    void builtBinaryStartsAgainstTheSandbox()
    {
        const QString binary = qEnvironmentVariable("VELMORA_APP_BIN");
        QVERIFY(!binary.isEmpty());
        QTemporaryDir dir;
        const QString config = dir.filePath(QStringLiteral("velmora.ini"));
        {
            QSaveFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("[server]\nmain=%1\napp=%1\n[push]\nclientId=smoke-client\nappSecret=smoke\n")
                           .arg(sandbox.baseUrl()).toUtf8());
            QVERIFY(file.commit());
        }
        // A later start: the binary goes straight to the tab bar.
        const QString data = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(data);
        {
            QSaveFile file(data + QStringLiteral("/UserDefaults.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(QJsonObject{{QStringLiteral("firstIn"), QStringLiteral("1")},
                                                 {QStringLiteral("UUID"), QStringLiteral("SMOKE-TEST-DEVICE")}})
                           .toJson());
            QVERIFY(file.commit());
        }
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        app.setProcessEnvironment(environment);
        app.start(binary, {QStringLiteral("--config"), config, QStringLiteral("--data-dir"), data});
        QVERIFY(app.waitForStarted(10000));
        // The push client's report reaches the second server with the stored device id.
        QVERIFY(AppHarness::waitFor([&] { return sandbox.output().contains(QStringLiteral("SMOKE-TEST-DEVICE")); }, 20000));
        QCOMPARE(app.state(), QProcess::Running);
        app.terminate();
        QVERIFY(app.waitForFinished(10000));
    }
};

QTEST_MAIN(TestSmoke)
#include "tst_smoke.moc"
