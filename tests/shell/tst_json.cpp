/*
 * Checks, with table-driven Qt tests, how the lenient Json readers and the ApiReply envelope turn
 * each JSON shape a server may send into text, integers and a success flag. The parse helper wraps
 * a fragment as the value of key "v", so a scalar, null or array reaches the readers as a
 * QJsonValue. Each _data function feeds its rows to the test of the same name through QFETCH. The
 * rows of replyCodeIsReadStrictly come from replyCodes(), so every entry of that shared table is
 * read here as well.
 */
#include "support/ReplyCodes.h"

#include "shell/ApiReply.h"
#include "shell/Json.h"

#include <QJsonDocument>
#include <QTest>

// Lenient reads of server values: what the screens see for each shape a server may send.
class TestJson : public QObject
{
    Q_OBJECT

    static QJsonValue parse(const QByteArray &json)
    {
        // Wrapping the fragment in an object lets a bare scalar such as 137.0 be parsed as part of
        // a document. Malformed input gives a null document, whose object() is empty, so
        // value("v") then comes back Undefined.
        return QJsonDocument::fromJson("{\"v\":" + json + "}").object().value(QStringLiteral("v"));
    }

private slots:
    void textOfEachShape_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("string") << QByteArray("\"济南市\"") << QStringLiteral("济南市");
        // 2088123456789012 is below 2^53, so a double holds it exactly, and text must print every
        // digit rather than a rounded exponent form.
        QTest::newRow("16-digit id stays whole") << QByteArray("2088123456789012") << QStringLiteral("2088123456789012");
        // 137.0 arrives as a double with no fraction, and its text drops the ".0".
        QTest::newRow("integral double") << QByteArray("137.0") << QStringLiteral("137");
        QTest::newRow("decimal without exponent") << QByteArray("0.00001") << QStringLiteral("0.00001");
        // 1e21 must be spelled out in full digits rather than in exponent notation.
        QTest::newRow("large double without exponent") << QByteArray("1e21") << QStringLiteral("1000000000000000000000");
        QTest::newRow("negative") << QByteArray("-36.6512") << QStringLiteral("-36.6512");
        // A bool reads as "1", while null, objects and arrays read as empty text rather than as
        // any serialization.
        QTest::newRow("bool") << QByteArray("true") << QStringLiteral("1");
        QTest::newRow("null") << QByteArray("null") << QString();
        QTest::newRow("object") << QByteArray("{}") << QString();
        QTest::newRow("array") << QByteArray("[1]") << QString();
    }
    void textOfEachShape()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(Json::text(parse(json)), text);
    }

    void integerOfEachShape_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("value");
        QTest::newRow("number") << QByteArray("2") << qint64(2);
        QTest::newRow("text") << QByteArray("\"2\"") << qint64(2);
        // "1.9" is cut toward zero to 1, not rounded to 2.
        QTest::newRow("decimal text") << QByteArray("\"1.9\"") << qint64(1);
        QTest::newRow("garbage text") << QByteArray("\"abc\"") << qint64(0);
        QTest::newRow("missing") << QByteArray("null") << qint64(0);
        // 1e300 lies beyond the qint64 range and reads as 0 instead of being clamped.
        QTest::newRow("huge") << QByteArray("1e300") << qint64(0);
    }
    void integerOfEachShape()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, value);
        QCOMPARE(Json::integer(parse(json)), value);
    }

    void keysOfNonObjectsReadEmpty()
    {
        const QJsonValue array = parse("[1,2]");
        QCOMPARE(Json::text(array, QStringLiteral("id")), QString());
        QVERIFY(Json::object(array, QStringLiteral("data")).isEmpty());
        QVERIFY(Json::array(parse("{\"list\":\"x\"}"), QStringLiteral("list")).isEmpty());
        // A key holding null counts as absent, but an empty string counts as present.
        QVERIFY(!Json::has(parse("{\"car_no\":null}"), QStringLiteral("car_no")));
        QVERIFY(Json::has(parse("{\"car_no\":\"\"}"), QStringLiteral("car_no")));
    }

    void replyEnvelope()
    {
        const ApiReply ok(parse("{\"code\":0,\"msg\":\"好\",\"data\":{\"id\":5}}"));
        QVERIFY(ok.isObject());
        QVERIFY(ok.hasCode());
        QVERIFY(ok.isSuccess());
        QCOMPARE(ok.msg(), QStringLiteral("好"));
        QCOMPARE(Json::text(ok.data(), QStringLiteral("id")), QStringLiteral("5"));
        // A code given as the text "3" reads as 3, and 4294967296 (2^32) must stay 64-bit rather
        // than wrap to 0.
        QCOMPARE(ApiReply(parse("{\"code\":\"3\"}")).code(), qint64(3));
        QCOMPARE(ApiReply(parse("{\"code\":4294967296}")).code(), qint64(4294967296));

        // Only an object without the key has no code and reads as 0; anything that is not an
        // object reads as a refusal.
        const ApiReply withoutCode(parse("{\"msg\":\"m\"}"));
        QVERIFY(!withoutCode.hasCode());
        QVERIFY(withoutCode.isSuccess());
        // An Undefined value, and an array whose only element looks like a success reply, must
        // both be refused.
        for (const QJsonValue &reply : {QJsonValue(QJsonValue::Undefined), parse("[{\"code\":0}]")}) {
            const ApiReply none(reply);
            QVERIFY(!none.isObject());
            QVERIFY(!none.hasCode());
            QVERIFY(!none.isSuccess());
            QVERIFY(none.msg().isEmpty());
        }
    }

    void replyCodeIsReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("zero");
        // Each row is the body that code.reply builds with msg "m" and data null. zero tells
        // whether that code should count as 0.
        for (const ReplyCode &code : replyCodes())
            QTest::newRow(code.name) << code.reply("m", "null") << code.zero;
    }
    void replyCodeIsReadStrictly()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, zero);
        const ApiReply reply(parse(body));
        // Every code in the table is present, and success holds exactly when code() is 0.
        QVERIFY(reply.hasCode());
        QCOMPARE(reply.isSuccess(), zero);
        QCOMPARE(reply.code() == 0, zero);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
