/*
 * Tests HttpRequest against a local scripted server owned by AppHarness. Each test sends a form,
 * multipart or GET request through HttpRequest and spins the event loop until its success or
 * failure action has run. It then checks what the server recorded (method, body bytes, headers,
 * request counts) and what the caller received. The cache tests write to or read from
 * HttpRequest::network()'s cache. The parse-order tests use BusyWorkers so that a big reply, once
 * ended, stays waiting in ReplyQueue until letGo(), and the test can watch the window's loop and
 * the queue in between.
 */
#include "support/AppHarness.h"
#include "support/BusyWorkers.h"

#include "platform/ProgressHUD.h"
#include "shell/HttpRequest.h"
#include "shell/ReplyQueue.h"
#include "shell/ReplyTip.h"

#include <QAbstractNetworkCache>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// What the servers receive from HttpRequest, byte for byte, and what the callers get back.
class TestTransport : public QObject
{
    Q_OBJECT

    struct Outcome
    {
        // Set by the success action; for every single request the tests expect exactly one of
        // succeeded and failed, which repliesReachTheRightAction checks both ways.
        bool succeeded = false;
        bool failed = false;
        QJsonValue reply;
        HttpError error;
        // The wait loops poll this, so it must turn true from either action; a request whose
        // actions never run leaves both flags false.
        bool done() const { return succeeded || failed; }
    };

    // A JSON object of about this many bytes.
    static QByteArray bodyOfSize(qsizetype bytes)
    {
        // Adds 29 bytes of code-0 JSON framing around the run of 'x', e.g. bodyOfSize(1024) is
        // 1053 bytes; the parsed "data" string is exactly bytes characters long, which the parse
        // tests compare against.
        return "{\"code\":0,\"msg\":\"\",\"data\":\"" + QByteArray(bytes, 'x') + "\"}";
    }

    // The reply of the request sent last, to watch its end beside HttpRequest.
    static QNetworkReply *lastReply()
    {
        // The manager is the parent of the replies it creates and children come back in creation
        // order, so last() is the newest reply; this holds only when called right after the
        // HttpRequest call, before another request starts.
        const QList<QNetworkReply *> replies = HttpRequest::network()->findChildren<QNetworkReply *>();
        return replies.isEmpty() ? nullptr : replies.last();
    }

    // Made anew in init and destroyed in cleanup, so url() and server() are only valid inside a
    // test function.
    std::unique_ptr<AppHarness> harness;

    // Joins the harness server's base URL with a path such as "/r" or "/index.php/App/Api/x.html".
    QString url(const QString &path) const { return harness->server().baseUrl() + path; }

    // Sends a form POST and blocks in waitFor until an action sets a flag; the waitFor result is
    // not checked here, so callers assert on succeeded or failed and a request that never ends
    // shows as neither.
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
    // QtTest runs init and cleanup around every test function and every data row, so each row gets
    // its own harness.
    void init() { harness = std::make_unique<AppHarness>(); }
    void cleanup() { harness.reset(); }

    // Each row pairs parameters with the exact bytes expected on the wire: pairs sorted by key,
    // joined by '&', values percent-encoded from UTF-8.
    void formBodyIsSortedAndEscaped_data()
    {
        QTest::addColumn<Params>("params");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("keys sorted whatever the build order")
            << Params{{QStringLiteral("token"), QStringLiteral("t")}, {QStringLiteral("order_id"), QStringLiteral("9")}}
            << QByteArray("order_id=9&token=t");
        // Three CJK characters of three UTF-8 bytes each give the nine %XX escapes.
        QTest::newRow("city name as nine escaped UTF-8 bytes")
            << Params{{QStringLiteral("city_name"), QStringLiteral("济南市")}}
            << QByteArray("city_name=%E6%B5%8E%E5%8D%97%E5%B8%82");
        QTest::newRow("logged-out token is one escaped space")
            << Params{{QStringLiteral("token"), QStringLiteral(" ")}} << QByteArray("token=%20");
        QTest::newRow("empty value keeps its key")
            << Params{{QStringLiteral("tui"), QString()}, {QStringLiteral("user"), QStringLiteral("1")}}
            << QByteArray("tui=&user=1");
        // '&' and '=' are among the escaped characters, so a value can never split the body into
        // extra pairs; only '/' and '?' pass through unescaped.
        QTest::newRow("sub-delimiters escaped, slash and question mark kept")
            << Params{{QStringLiteral("v"), QStringLiteral(":#[]@!$&'()*+,;=/?")}}
            << QByteArray("v=%3A%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D/?");
        QTest::newRow("unreserved characters stay") << Params{{QStringLiteral("v"), QStringLiteral("aZ09-._~")}}
                                                   << QByteArray("v=aZ09-._~");
        // Built as token, lat, lon but sent as lat, lon, token, the order of the keys by name.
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
        // The server's record is looked up by a fragment of the path; the body must match byte for
        // byte, not just decode to the same pairs.
        const RecordedRequest request = harness->server().last(QStringLiteral("x.html"));
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.body, body);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    }

    // Text parts must come sorted by key (book_id before token) and the file part after them;
    // order is checked by the offsets of each part's name in the raw body rather than by parsing
    // the multipart structure.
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
        // bookId > 0 also rules out -1 for a missing part, as a multipart body begins with its
        // boundary line, never with a part name.
        QVERIFY(bookId > 0 && token > bookId && file > token);
        // In a multipart part the UTF-8 bytes of the value appear raw, unlike the percent escapes
        // of a form body.
        QVERIFY(body.contains(QStringLiteral("济南").toUtf8()));
        QVERIFY(body.contains("image/jpeg"));
        QVERIFY(body.contains("JPEGDATA"));
    }

    // Also a kept answer too big to be read on the window's thread.
    void secondGetIsAnsweredFromTheCache_data()
    {
        QTest::addColumn<int>("brandNameBytes");
        QTest::newRow("small answer") << 8;
        // The name alone is ParseOffThreadBytes long, so the whole body, with its JSON framing, is
        // above that bound on both the first GET and the cached one.
        QTest::newRow("big answer") << int(ReplyQueue::ParseOffThreadBytes);
    }
    void secondGetIsAnsweredFromTheCache()
    {
        QFETCH(int, brandNameBytes);
        const QByteArray name(brandNameBytes, 'b');
        harness->server().respond(QStringLiteral("get_car_brand"),
                                  ScriptedResponse::ok("[{\"brand_id\":1,\"brand_name\":\"" + name + "\"}]"));
        // Two identical GETs: the first reaches the server, the second must be served from the
        // cache with the same parsed name, so the server's count stays at 1.
        for (int i = 0; i < 2; ++i) {
            QJsonValue reply;
            HttpRequest::get(url(QStringLiteral("/index.php/App/Api/get_car_brand.html")), nullptr, {},
                             [&](const QJsonValue &value) { reply = value; }, nullptr);
            // No failure action is given, so only a success makes reply an object; on failure
            // waitFor returns false and the test stops.
            QVERIFY(AppHarness::waitFor([&] { return reply.isObject(); }));
            const QJsonArray brands = reply.toObject().value(QStringLiteral("data")).toArray();
            QCOMPARE(brands.size(), 1);
            QCOMPARE(brands.first().toObject().value(QStringLiteral("brand_name")).toString().toUtf8(), name);
        }
        QCOMPARE(harness->server().count(QStringLiteral("get_car_brand")), 1);
        QCOMPARE(harness->server().last(QStringLiteral("get_car_brand")).method, QByteArray("GET"));
    }

    // Only a successful answer is kept ("code" 0 with a "data"): an error page, a cut-off
    // body, a failed status or a refusal leaves nothing behind, so the next GET asks the server
    // again; a good answer is kept from then on.
    void getCacheKeepsOnlyJsonAnswers_data()
    {
        QTest::addColumn<ScriptedResponse>("first");
        QTest::newRow("HTML page with 200") << ScriptedResponse::json("<html><body>Service unavailable</body></html>");
        QTest::newRow("cut-off body") << ScriptedResponse::json("{\"code\":0,\"data\":[{\"brand_id\":1,\"brand_na");
        QTest::newRow("null") << ScriptedResponse::json("null");
        QTest::newRow("empty body") << ScriptedResponse::json(QByteArray());
        QTest::newRow("server error with a JSON body") << ScriptedResponse::json(R"({"code":0,"data":[]})", 500);
        QTest::newRow("empty object") << ScriptedResponse::json("{}");
        QTest::newRow("array") << ScriptedResponse::json(R"([{"brand_id":1}])");
        QTest::newRow("refusal") << ScriptedResponse::json(R"({"code":1,"msg":"系统繁忙","data":[]})");
        QTest::newRow("code as a fraction") << ScriptedResponse::json(R"({"code":0.5,"data":[]})");
        QTest::newRow("no code") << ScriptedResponse::json(R"({"data":[{"brand_id":1}]})");
        QTest::newRow("no data") << ScriptedResponse::json(R"({"code":0,"msg":""})");
    }
    void getCacheKeepsOnlyJsonAnswers()
    {
        QFETCH(ScriptedResponse, first);
        const QString path = QStringLiteral("/index.php/App/Api/get_car_brand.html");
        // The row's bad response answers the first matching request, and the standing ok() script
        // answers the ones after it.
        harness->server().respondOnce(QStringLiteral("get_car_brand"), first);
        harness->server().respond(QStringLiteral("get_car_brand"), ScriptedResponse::ok("[{\"brand_id\":1}]"));
        // First GET gets the bad response and no successful answer; the second finds nothing kept
        // and asks the server; the third is served from the cache, hence exactly 2 server
        // requests.
        const QList<bool> expectAnswer{false, true, true};
        for (int i = 0; i < expectAnswer.size(); ++i) {
            bool done = false;
            QJsonValue reply;
            HttpRequest::get(url(path), nullptr, {}, [&](const QJsonValue &value) { reply = value; done = true; },
                             [&](const HttpError &) { done = true; });
            QVERIFY(AppHarness::waitFor([&] { return done; }));
            // isSuccessfulAnswer is applied here to the value the action got, and for a failed
            // request reply stays undefined and counts as false.
            QCOMPARE(HttpRequest::isSuccessfulAnswer(reply), expectAnswer.at(i));
        }
        QCOMPARE(harness->server().count(QStringLiteral("get_car_brand")), 2);
    }

    // An answer kept before this rule (an error page, a refusal) is thrown away, not served;
    // the caller's rule decides what an answer is.
    void keptPageThatIsNoAnswerIsNotServed_data()
    {
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("error page") << QByteArray("<html>502 Bad Gateway</html>");
        QTest::newRow("refusal") << QByteArray(R"({"code":1,"msg":"系统繁忙","data":[]})");
        QTest::newRow("empty object") << QByteArray("{}");
        QTest::newRow("an answer the caller cannot use") << QByteArray(R"({"code":0,"data":[]})");
    }
    void keptPageThatIsNoAnswerIsNotServed()
    {
        QFETCH(QByteArray, kept);
        const QUrl address(url(QStringLiteral("/index.php/App/Api/get_car_brand.html")));
        // Puts an entry for the same URL straight into the manager's cache: prepare() returns a
        // device for the metadata, the bytes go into it, and insert() commits it with a 200 status
        // like an ordinary kept reply.
        QAbstractNetworkCache *cache = HttpRequest::network()->cache();
        QNetworkCacheMetaData meta;
        meta.setUrl(address);
        meta.setSaveToDisk(true);
        meta.setAttributes({{QNetworkRequest::HttpStatusCodeAttribute, 200}});
        QIODevice *device = cache->prepare(meta);
        QVERIFY(device);
        device->write(kept);
        cache->insert(device);

        harness->server().respond(QStringLiteral("get_car_brand"), ScriptedResponse::ok("[{\"brand_id\":1}]"));
        // The caller's rule: a successful answer whose data array is not empty, which is why the
        // code-0 row with an empty array counts as no answer.
        const auto someBrand = [](const QJsonValue &reply) {
            return HttpRequest::isSuccessfulAnswer(reply) && !reply.toObject().value(QLatin1String("data")).toArray().isEmpty();
        };
        // Both GETs must yield one brand while the server sees a single request: the first throws
        // away the kept entry and asks the server, the second is served from what that answer left
        // in the cache.
        for (int i = 0; i < 2; ++i) {
            QJsonValue reply;
            HttpRequest::get(address.toString(), nullptr, {}, [&](const QJsonValue &value) { reply = value; },
                             ReplyTip::silent(), nullptr, someBrand);
            QVERIFY(AppHarness::waitFor([&] { return reply.isObject(); }));
            QCOMPARE(reply.toObject().value(QLatin1String("data")).toArray().size(), 1);
        }
        QCOMPARE(harness->server().count(QStringLiteral("get_car_brand")), 1);
    }

    // A body above the limit is a failure and is never parsed, whether it says how long it is
    // or not.
    void replyAboveTheLimitFails_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("with its length") << true;
        QTest::newRow("without its length") << false;
    }
    void replyAboveTheLimitFails()
    {
        QFETCH(bool, announced);
        QByteArray body = "{\"code\":0,\"data\":\"";
        // The data string alone is MaxReplyBytes long, so with its 20 bytes of framing the body is
        // just over the limit.
        body += QByteArray(HttpRequest::MaxReplyBytes, 'x');
        body += "\"}";
        ScriptedResponse huge = ScriptedResponse::json(body);
        // A chunked response carries no Content-Length, so its size is known only as the bytes
        // arrive.
        if (!announced)
            huge.chunked = true;
        harness->server().respond(QStringLiteral("/huge"), huge);
        const Outcome outcome = post(QStringLiteral("/huge"), {});
        QVERIFY(outcome.failed);
        QVERIFY(!outcome.succeeded);
        // Just below the limit is an ordinary answer.
        harness->server().respond(QStringLiteral("/large"), ScriptedResponse::ok("\"" + QByteArray(1024 * 1024, 'y') + "\""));
        // isObject() also proves the success action ran, as a failure leaves reply undefined.
        QVERIFY(post(QStringLiteral("/large"), {}).reply.isObject());
    }

    void repliesReachTheRightAction_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("shape");   // 0 none, 1 object, 2 array
        QTest::newRow("object") << 200 << QByteArray("{\"code\":0}") << true << 1;
        QTest::newRow("top-level array") << 200 << QByteArray("[1,2]") << true << 2;
        // null, HTML, empty and 204 bodies all reach the success action with a value that is
        // neither object nor array; the HTTP status alone decides success here.
        QTest::newRow("null body") << 200 << QByteArray("null") << true << 0;
        QTest::newRow("HTML error page") << 200 << QByteArray("<html><body>Fatal error</body></html>") << true << 0;
        QTest::newRow("empty body") << 200 << QByteArray() << true << 0;
        QTest::newRow("204 no content") << 204 << QByteArray() << true << 0;
        // A 500 fails even with a code-0 body, and the error carries the HTTP status that the else
        // branch compares.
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
        // Port 1 on the loopback address is normally closed, so the connection is refused and the
        // failure carries a network error code rather than an HTTP status.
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
        // post() returns only after one of the actions has run, so the spinner is checked right
        // after both a successful and a 500 reply.
        for (const QString &path : {QStringLiteral("/ok"), QStringLiteral("/fail")}) {
            ProgressHUD::show(&view);
            QVERIFY(ProgressHUD::isShown(&view));
            post(path, {}, &view);
            QVERIFY(!ProgressHUD::isShown(&view));
        }
    }

    // The spinner of a view stays while any of its requests is out, whoever hides it first.
    void spinnerStaysWhileAnyRequestIsOut()
    {
        QWidget view;
        view.resize(200, 200);
        // hold keeps /slow unanswered until release, so /quick ends first and ended reaches 1
        // while /slow is still out.
        harness->server().hold(QStringLiteral("/slow"));
        ProgressHUD::show(&view);
        int ended = 0;
        const auto count = [&](const QJsonValue &) { ++ended; };
        HttpRequest::post(url(QStringLiteral("/slow")), &view, {}, count, ReplyTip::silent());
        HttpRequest::post(url(QStringLiteral("/quick")), &view, {}, count, ReplyTip::silent());
        QVERIFY(AppHarness::waitFor([&] { return ended == 1; }));
        QVERIFY(ProgressHUD::isShown(&view));
        // Even after an explicit hide with one request still out, the spinner must remain; it goes
        // only once /slow is released and ends.
        ProgressHUD::hide(&view);   // as a screen does in its reply handler
        QVERIFY(ProgressHUD::isShown(&view));
        harness->server().release(QStringLiteral("/slow"));
        QVERIFY(AppHarness::waitFor([&] { return ended == 2; }));
        QVERIFY(!ProgressHUD::isShown(&view));
    }

    // Requests still out when the client goes (at exit) are aborted: none of their actions
    // runs, and the spinners they held go.
    void requestsStillOutAreDroppedWithTheClient()
    {
        QWidget view;
        view.resize(200, 200);
        harness->server().hold(QStringLiteral("/slow"));
        ProgressHUD::show(&view);
        bool called = false;
        HttpRequest::post(url(QStringLiteral("/slow")), &view, {}, [&](const QJsonValue &) { called = true; },
                          [&](const HttpError &) { called = true; });
        // Waits until the server has the request, so resetNetwork aborts one that is really in
        // flight rather than one not yet sent.
        QVERIFY(harness->server().waitForRequest(QStringLiteral("/slow")));
        HttpRequest::resetNetwork();
        QVERIFY(!called);
        QVERIFY(!ProgressHUD::isShown(&view));
        // Releasing /slow and then completing a new request gives the aborted reply every chance
        // to surface; called still false shows its actions were dropped, and the new success shows
        // the client works again after the reset.
        harness->server().release(QStringLiteral("/slow"));
        QVERIFY(post(QStringLiteral("/after"), {}).succeeded);
        QVERIFY(!called);
    }

    // A small body is read as its reply ends. A big one is parsed on a worker thread: the
    // window's events go on meanwhile, and its action runs once the parse is done.
    void bigBodyIsParsedWhileTheWindowTurns_data()
    {
        QTest::addColumn<qsizetype>("bytes");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("small body") << qsizetype(1024) << true;
        // bodyOfSize adds 29 bytes, so this body is ParseOffThreadBytes - 35 bytes, still below
        // the bound and parsed as the reply ends.
        QTest::newRow("just below the bound") << ReplyQueue::ParseOffThreadBytes - 64 << true;
        QTest::newRow("2 MB") << qsizetype(2 * 1024 * 1024) << false;
    }
    void bigBodyIsParsedWhileTheWindowTurns()
    {
        QFETCH(qsizetype, bytes);
        QFETCH(bool, atOnce);
        harness->server().respond(QStringLiteral("/body"), ScriptedResponse::json(bodyOfSize(bytes)));
        // Keeps the worker parse from finishing until letGo(), so a big body stays unanswered
        // after its reply ended.
        BusyWorkers workers;
        Outcome outcome;
        HttpRequest::post(
            url(QStringLiteral("/body")), nullptr, {}, [&](const QJsonValue &reply) { outcome.succeeded = true; outcome.reply = reply; },
            [&](const HttpError &) { outcome.failed = true; });
        // Taken before the event loop runs, so the finished connection below is in place before
        // the reply can end.
        QNetworkReply *reply = lastReply();
        QVERIFY(reply);
        bool ended = false;
        bool answeredAsItEnded = false;
        // Qt calls slots in the order they were connected, so this runs after any handler
        // HttpRequest connected while sending; outcome.done() here tells whether the action ran
        // within that handling.
        connect(reply, &QNetworkReply::finished, this, [&] {
            ended = true;
            answeredAsItEnded = outcome.done();
        });
        QVERIFY(AppHarness::waitFor([&] { return ended; }));
        QCOMPARE(answeredAsItEnded, atOnce);
        if (!atOnce) {
            // The window turns while the body waits for its parse.
            bool turned = false;
            // A zero-delay timer firing shows the event loop went on handling events while the
            // parse was held.
            QTimer::singleShot(0, this, [&] { turned = true; });
            QVERIFY(AppHarness::waitFor([&] { return turned; }));
            QVERIFY(!outcome.done());
            workers.letGo();
        }
        QVERIFY(AppHarness::waitFor([&] { return outcome.done(); }));
        QVERIFY(outcome.succeeded);
        // The length matches bytes because the data string is exactly the run of 'x' bodyOfSize
        // put in.
        QCOMPARE(outcome.reply.toObject().value(QStringLiteral("data")).toString().size(), bytes);
    }

    // The actions run in the order the replies ended: a small reply or a failure that ends
    // while a big reply before it is being parsed waits for it. A caller that goes meanwhile
    // is not called, and the others still are.
    void actionsRunInTheOrderTheRepliesEnded()
    {
        harness->server().respond(QStringLiteral("/big"), ScriptedResponse::json(bodyOfSize(1024 * 1024)));
        harness->server().respond(QStringLiteral("/fail"), ScriptedResponse::json("{}", 500));
        // Each path is held, then released and waited on one at a time, so the replies end in this
        // list's order: two big bodies, a small one, then a 500.
        const QStringList paths{QStringLiteral("/big"), QStringLiteral("/big?gone"), QStringLiteral("/small"),
                                QStringLiteral("/fail")};
        for (const QString &path : paths)
            harness->server().hold(path);
        BusyWorkers workers;
        QStringList order;
        QObject gone;
        // Passed as the caller of the "gone" request only, and deleted before the parses are let
        // go, so that request's actions must not run.
        auto *goneCaller = new QObject;
        for (const QString &path : paths) {
            HttpRequest::post(
                url(path), nullptr, {}, [&order, path](const QJsonValue &) { order << path; },
                [&order, path](const HttpError &) { order << path + QStringLiteral(" failed"); },
                path.endsWith(QLatin1String("gone")) ? goneCaller : nullptr);
            QNetworkReply *reply = lastReply();
            QVERIFY(reply);
            QVERIFY(harness->server().waitForRequest(path));
            bool ended = false;
            connect(reply, &QNetworkReply::finished, this, [&ended] { ended = true; });
            harness->server().release(path);
            QVERIFY(AppHarness::waitFor([&] { return ended; }));
        }
        // All four replies have ended but none has acted: the small reply and the failure queue
        // behind the first big reply, whose parse is held.
        QVERIFY(order.isEmpty());
        QCOMPARE(ReplyQueue::waiting(), 4);
        delete goneCaller;
        workers.letGo();
        QVERIFY(AppHarness::waitFor([&] { return order.size() == 3; }));
        // Three entries: the gone caller's reply is skipped, the rest keep their end order, and
        // the failure comes after /big though its reply needs no parse.
        QCOMPARE(order, (QStringList{QStringLiteral("/big"), QStringLiteral("/small"), QStringLiteral("/fail failed")}));
        QCOMPARE(ReplyQueue::waiting(), 0);
    }

    // Replies that ended but wait for their parse go with the client, as the requests still out
    // do: no action runs, and their spinners go.
    void repliesWaitingForTheirParseGoWithTheClient()
    {
        QWidget view;
        view.resize(200, 200);
        harness->server().respond(QStringLiteral("/big"), ScriptedResponse::json(bodyOfSize(1024 * 1024)));
        BusyWorkers workers;
        ProgressHUD::show(&view);
        bool called = false;
        HttpRequest::post(url(QStringLiteral("/big")), &view, {}, [&](const QJsonValue &) { called = true; },
                          [&](const HttpError &) { called = true; });
        // Waits until the ended reply sits in ReplyQueue; resetNetwork must then empty the queue
        // and hide the spinner before the parse has finished.
        QVERIFY(AppHarness::waitFor([] { return ReplyQueue::waiting() == 1; }));
        HttpRequest::resetNetwork();
        QCOMPARE(ReplyQueue::waiting(), 0);
        QVERIFY(!ProgressHUD::isShown(&view));
        // Letting the workers go afterwards lets the dropped parse finish; the later request
        // ending with called still false shows its result went nowhere.
        workers.letGo();
        QVERIFY(post(QStringLiteral("/after"), {}).succeeded);
        QVERIFY(!called);
    }

    void destroyedScreenIsNeverCalledBack()
    {
        harness->server().hold(QStringLiteral("/slow"));
        bool called = false;
        auto *screen = new QWidget;
        HttpRequest::post(url(QStringLiteral("/slow")), screen, {}, [&](const QJsonValue &) { called = true; },
                          [&](const HttpError &) { called = true; });
        QVERIFY(harness->server().waitForRequest(QStringLiteral("/slow")));
        // The screen was given as the request's view and is deleted while the request is held, so
        // its actions must not run after the reply ends.
        delete screen;
        harness->server().release(QStringLiteral("/slow"));
        // A later request on the same server ends after the released one.
        QVERIFY(post(QStringLiteral("/after"), {}).succeeded);
        QVERIFY(!called);
    }
};

// Creates the application object and runs each private slot as a test, with init and cleanup
// around each function and data row.
QTEST_MAIN(TestTransport)
#include "tst_transport.moc"
