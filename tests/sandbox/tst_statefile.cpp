/*
 * Tests that the sandbox server loads its data afresh on each start, or carries it across starts
 * in a file given with --state. Each test starts the sandbox process and drives it with
 * form-encoded posts to its App/Api actions, judging each reply by the "code" in its envelope.
 * Without a state file, every start brings back the seed, including the session a login replaces.
 * With one, read-only calls write nothing, and changes come back on the next start. A file that is
 * not a saved world stops the start with exit code 1 and a message naming the path, and the file
 * is left unchanged.
 */
#include "support/SandboxProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {
const QString kDemoPhone = QStringLiteral("13800000000");
const QString kDemoPassword = QStringLiteral("velmora123");
// The session token the seed starts with. A login as the demo user replaces it, after which
// car_manger answers code 1 for it.
const QString kSeedToken = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");

// Posts a main-server action as the app does and returns the reply's envelope.
QJsonObject call(const QString &baseUrl, const QString &action, const QList<QPair<QString, QString>> &params)
{
    // A new manager for each call, so calls share no cookies. It is declared before the reply, so
    // the reply is destroyed first.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(baseUrl + QStringLiteral("/index.php/App/Api/") + action + QStringLiteral(".html")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QUrlQuery form;
    form.setQueryItems(params);
    std::unique_ptr<QNetworkReply> reply(manager.post(request, form.toString(QUrl::FullyEncoded).toUtf8()));
    // After 60 seconds an empty object is returned instead, whose code() is -1, so a hung server
    // fails the comparison rather than the run.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 60000))
        return {};
    return QJsonDocument::fromJson(reply->readAll()).object();
}

int code(const QJsonObject &envelope)
{
    // A missing or non-numeric code reads as -1, which is neither the 0 nor the 1 the tests
    // expect.
    return envelope.value(QLatin1String("code")).toInt(-1);
}

QString login(const QString &baseUrl)
{
    const QJsonObject reply = call(baseUrl, QStringLiteral("login_user"),
                                   {{QStringLiteral("user"), kDemoPhone}, {QStringLiteral("pwd"), kDemoPassword}});
    // The token is the string in "data" on code 0. Any other code gives an empty string, which
    // callers check with isEmpty().
    return code(reply) == 0 ? reply.value(QLatin1String("data")).toString() : QString();
}

QStringList plates(const QJsonObject &carList)
{
    QStringList list;
    // Plates are kept in the server's order; a car without car_no adds an empty string.
    for (const QJsonValue &car : carList.value(QLatin1String("data")).toArray())
        list << car.toObject().value(QLatin1String("car_no")).toString();
    return list;
}
}

// The sandbox's world: from the seed on every start by default, and kept in a state file
// across starts when asked to.
class TestStateFile : public QObject
{
    Q_OBJECT

private slots:
    void withoutAStateFileEveryStartIsTheSeed()
    {
        SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        QVERIFY(!login(sandbox.baseUrl()).isEmpty());   // replaces the seeded session
        QCOMPARE(code(call(sandbox.baseUrl(), QStringLiteral("car_manger"), {{QStringLiteral("token"), kSeedToken}})), 1);
        sandbox.stop();

        // Restarting the same SandboxProcess without --state restores the seeded session that the
        // login ended.
        QVERIFY(sandbox.start());
        QCOMPARE(code(call(sandbox.baseUrl(), QStringLiteral("car_manger"), {{QStringLiteral("token"), kSeedToken}})), 0);
    }

    void theWorldOutlivesARestart()
    {
        QTemporaryDir dir;
        // The "run" directory does not exist yet, so the file can only appear here if the sandbox
        // creates its parent directory.
        const QString path = dir.filePath(QStringLiteral("run/sandbox-state.json"));
        SandboxProcess sandbox;
        QVERIFY(sandbox.start({QStringLiteral("--state"), path}));

        // Reading changes nothing, so nothing is written.
        QCOMPARE(code(call(sandbox.baseUrl(), QStringLiteral("get_city_list"), {})), 0);
        QCOMPARE(code(call(sandbox.baseUrl(), QStringLiteral("car_manger"), {{QStringLiteral("token"), kSeedToken}})), 0);
        QVERIFY(!QFile::exists(path));

        const QString token = login(sandbox.baseUrl());
        QVERIFY(!token.isEmpty());
        const QJsonObject added = call(sandbox.baseUrl(), QStringLiteral("add_user_car"),
                                       {{QStringLiteral("token"), token}, {QStringLiteral("pailiang_id"), QStringLiteral("10101")},
                                        {QStringLiteral("car_no"), QStringLiteral("京A23456")},
                                        {QStringLiteral("car_vin"), QStringLiteral("ABC123")}});
        QCOMPARE(code(added), 0);
        sandbox.stop();

        // Owner-only, and the password is not in it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Masking out all group and other bits must leave nothing, so only the owner can read or
        // write the file.
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                       | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        const QByteArray saved = file.readAll();
        QVERIFY(QJsonDocument::fromJson(saved).isObject());
        QVERIFY(!saved.contains(kDemoPassword.toUtf8()));

        QVERIFY(sandbox.start({QStringLiteral("--state"), path}));
        // The app's stored session is still good, with the car it added; the session it
        // replaced stays ended; the password still logs in.
        const QJsonObject cars = call(sandbox.baseUrl(), QStringLiteral("car_manger"), {{QStringLiteral("token"), token}});
        QCOMPARE(code(cars), 0);
        // The two seeded cars come first, followed by the one added before the restart.
        QCOMPARE(plates(cars), (QStringList{QStringLiteral("鲁A12345"), QStringLiteral("鲁B6K789"), QStringLiteral("京A23456")}));
        QCOMPARE(code(call(sandbox.baseUrl(), QStringLiteral("car_manger"), {{QStringLiteral("token"), kSeedToken}})), 1);
        QVERIFY(!login(sandbox.baseUrl()).isEmpty());
    }

    // Each row is content the loader must refuse: broken JSON, a top-level array, version 2, and
    // wrong types for users, a user and a table.
    void aFileThatIsNotASavedWorldStopsTheStart_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{\"version\": 1, \"users\": [");
        QTest::newRow("a list") << QByteArray("[]");
        QTest::newRow("another version") << QByteArray(R"({"version": 2, "users": [], "devices": [], "tables": {}})");
        QTest::newRow("users not a list") << QByteArray(R"({"version": 1, "users": {}, "devices": [], "tables": {}})");
        QTest::newRow("a user not an object") << QByteArray(R"({"version": 1, "users": [1], "devices": [], "tables": {}})");
        QTest::newRow("a table not a list") << QByteArray(R"({"version": 1, "users": [], "devices": [], "tables": {"cars": {}}})");
    }

    void aFileThatIsNotASavedWorldStopsTheStart()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sandbox-state.json"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // A bare QProcess is used here because the start is expected to end the process, and its
        // exit code and standard error are read directly.
        QProcess sandbox;
        sandbox.start(qEnvironmentVariable("VELMORA_SANDBOX_BIN"),
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--state"), path});
        QVERIFY(sandbox.waitForFinished(60000));
        QCOMPARE(sandbox.exitCode(), 1);
        QVERIFY(QString::fromUtf8(sandbox.readAllStandardError()).contains(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);   // left as it was for its owner to look at
    }
};

QTEST_GUILESS_MAIN(TestStateFile)
#include "tst_statefile.moc"
