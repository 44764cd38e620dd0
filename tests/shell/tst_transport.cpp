#include "support/AppHarness.h"

#include "platform/ProgressHUD.h"
#include "shell/HttpRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// What the servers receive from HttpRequest, byte for byte, and what the callers get back.
class TestTransport : public QObject
{
    Q_OBJECT

    struct Outcome
    {
        bool succeeded = false;
        bool failed = false;
        QJsonValue reply;
        HttpError error;
        bool done() const { return succeeded || failed; }
    };

    std::unique_ptr<AppHarness> harness;

    QString url(const QString &path) const { return harness->server().baseUrl() + path; }

    Outcome post(const QString &path, const Params &params, QWidget *view = nullptr)
    {
        Outcome outcome;
        HttpRequest::post(
            url(path), view, params,
            [&](const QJsonValue &reply) { outcome.succeeded = true; outcome.reply = reply; },
            [&](const HttpError &error) { outcome.failed = true; outcome.error = error; });
        AppHarness::waitFor([&] { return outcome.done(); });
        return outcome;
    }

private slots:
    void init() { harness = std::make_unique<AppHarness>(); }
    void cleanup() { harness.reset(); }

    void formBodyIsSortedAndEscaped_data()
    {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("keys sorted whatever the build order")
            << Params{{QStringLiteral("token"), QStringLiteral("t")}, {QStringLiteral("order_id"), QStringLiteral("9")}}
            << QByteArray("order_id=9&token=t");
        QTest::newRow("city name as nine escaped UTF-8 bytes")
            << Params{{QStringLiteral("city_name"), QStringLiteral("济南市")}}
            << QByteArray("city_name=%E6%B5%8E%E5%8D%97%E5%B8%82");
        QTest::newRow("logged-out token is one escaped space")
            << Params{{QStringLiteral("token"), QStringLiteral(" ")}} << QByteArray("token=%20");
        QTest::newRow("empty value keeps its key")
            << Params{{QStringLiteral("tui"), QString()}, {QStringLiteral("user"), QStringLiteral("1")}}
            << QByteArray("tui=&user=1");
        QTest::newRow("sub-delimiters escaped, slash and question mark kept")
            << Params{{QStringLiteral("v"), QStringLiteral(":#[]@!$&'()*+,;=/?")}}
            << QByteArray("v=%3A%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D/?");
        QTest::newRow("unreserved characters stay") << Params{{QStringLiteral("v"), QStringLiteral("aZ09-._~")}}
                                                   << QByteArray("v=aZ09-._~");
        QTest::newRow("index_data order") << Params{{QStringLiteral("token"), QStringLiteral("x")},
                                                    {QStringLiteral("lat"), QStringLiteral("39.827002")},
                                                    {QStringLiteral("lon"), QStringLiteral("116.289711")}}
                                          << QByteArray("lat=39.827002&lon=116.289711&token=x");
    }
    void formBodyIsSortedAndEscaped()
    {
        QFETCH(Params, params);
        QFETCH(QByteArray, body);
        QVERIFY(post(QStringLiteral("/index.php/App/Api/x.html"), params).succeeded);
        const RecordedRequest request = harness->server().last(QStringLiteral("x.html"));
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, body);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    }

    void multipartTextPartsInKeyOrder()
    {
        bool done = false;
        HttpRequest::postMultipart(url(QStringLiteral("/up")), nullptr,
                                   {{QStringLiteral("token"), QStringLiteral("t")},
                                    {QStringLiteral("book_id"), QStringLiteral("济南")}},
                                   {{QStringLiteral("pic"), QStringLiteral("a.jpg"), QStringLiteral("image/jpeg"), QByteArray("JPEGDATA")}},
                                   [&](const QJsonValue &) { done = true; }, [&](const HttpError &) { done = true; });
        QVERIFY(AppHarness::waitFor([&] { return done; }));
        const RecordedRequest request = harness->server().last(QStringLiteral("/up"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const QByteArray body = request.body;
        const int bookId = body.indexOf("name=\"book_id\"");
        const int token = body.indexOf("name=\"token\"");
        const int file = body.indexOf("name=\"pic\"; filename=\"a.jpg\"");
        QVERIFY(bookId > 0 && token > bookId && file > token);
        QVERIFY(body.contains(QStringLiteral("济南").toUtf8()));
        QVERIFY(body.contains("image/jpeg"));
        QVERIFY(body.contains("JPEGDATA"));
    }

    void secondGetIsAnsweredFromTheCache()
    {
        harness->server().respond(QStringLiteral("get_car_brand"), ScriptedResponse::ok("[{\"brand_id\":1}]"));
        for (int i = 0; i < 2; ++i) {
            QJsonValue reply;
            HttpRequest::get(url(QStringLiteral("/index.php/App/Api/get_car_brand.html")), nullptr, {},
                             [&](const QJsonValue &value) { reply = value; }, nullptr);
            QVERIFY(AppHarness::waitFor([&] { return reply.isObject(); }));
            QCOMPARE(reply.toObject().value(QStringLiteral("data")).toArray().size(), 1);
        }
        QCOMPARE(harness->server().count(QStringLiteral("get_car_brand")), 1);
        QCOMPARE(harness->server().last(QStringLiteral("get_car_brand")).method, QByteArray("GET"));
    }

    void repliesReachTheRightAction_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("shape");   // 0 none, 1 object, 2 array
        QTest::newRow("object") << 200 << QByteArray("{\"code\":0}") << true << 1;
        QTest::newRow("top-level array") << 200 << QByteArray("[1,2]") << true << 2;
        QTest::newRow("null body") << 200 << QByteArray("null") << true << 0;
        QTest::newRow("HTML error page") << 200 << QByteArray("<html><body>Fatal error</body></html>") << true << 0;
        QTest::newRow("empty body") << 200 << QByteArray() << true << 0;
        QTest::newRow("204 no content") << 204 << QByteArray() << true << 0;
        QTest::newRow("500 with JSON body") << 500 << QByteArray("{\"code\":0,\"data\":\"x\"}") << false << 0;
        QTest::newRow("404") << 404 << QByteArray("{}") << false << 0;
    }
    void repliesReachTheRightAction()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, succeeds);
        QFETCH(int, shape);
        harness->server().respond(QStringLiteral("/r"), ScriptedResponse::json(body, status));
        const Outcome outcome = post(QStringLiteral("/r"), {});
        QCOMPARE(outcome.succeeded, succeeds);
        QCOMPARE(outcome.failed, !succeeds);
        if (succeeds) {
            QCOMPARE(outcome.reply.isObject(), shape == 1);
            QCOMPARE(outcome.reply.isArray(), shape == 2);
        } else {
            QCOMPARE(outcome.error.status, status);
        }
    }

    void transportErrorReachesFailure()
    {
        Outcome outcome;
        HttpRequest::post(QStringLiteral("http://127.0.0.1:1/x"), nullptr, {},
                          [&](const QJsonValue &) { outcome.succeeded = true; },
                          [&](const HttpError &error) { outcome.failed = true; outcome.error = error; });
        QVERIFY(AppHarness::waitFor([&] { return outcome.done(); }));
        QVERIFY(outcome.failed);
        QVERIFY(outcome.error.error != QNetworkReply::NoError);
    }

    void spinnerOnTheViewIsHiddenEitherWay()
    {
        QWidget view;
        view.resize(200, 200);
        harness->server().respond(QStringLiteral("/fail"), ScriptedResponse::json("{}", 500));
        for (const QString &path : {QStringLiteral("/ok"), QStringLiteral("/fail")}) {
            ProgressHUD::show(&view);
            QVERIFY(ProgressHUD::isShown(&view));
            post(path, {}, &view);
            QVERIFY(!ProgressHUD::isShown(&view));
        }
    }

    void destroyedScreenIsNeverCalledBack()
    {
        harness->server().hold(QStringLiteral("/slow"));
        bool called = false;
        auto *screen = new QWidget;
        HttpRequest::post(url(QStringLiteral("/slow")), screen, {}, [&](const QJsonValue &) { called = true; },
                          [&](const HttpError &) { called = true; });
        QVERIFY(harness->server().waitForRequest(QStringLiteral("/slow")));
        delete screen;
        harness->server().release(QStringLiteral("/slow"));
        // A later request on the same server ends after the released one.
        QVERIFY(post(QStringLiteral("/after"), {}).succeeded);
        QVERIFY(!called);
    }
};

QTEST_MAIN(TestTransport)
#include "tst_transport.moc"
