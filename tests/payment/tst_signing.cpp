#include "payment/AlipayOrder.h"
#include "payment/AlipaySigner.h"
#include "payment/WXPayViewController.h"
#include "platform/AlipayClient.h"
#include "platform/Configuration.h"
#include "platform/RsaKey.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Base64 body of a PEM text, without its marker lines and line breaks.
QByteArray pemBody(const QByteArray &pem)
{
    QByteArray body;
    for (const QByteArray &line : pem.split('\n'))
        if (!line.startsWith("-----"))
            body += line.trimmed();
    return body;
}

// The Base64 body of a new key in PKCS#1 form ("RSA PRIVATE KEY").
QByteArray pkcs1Text()
{
    const QByteArray pkcs8 = RsaKey::generate(1024).privatePem();
    std::unique_ptr<BIO, decltype(&BIO_free)> in(BIO_new_mem_buf(pkcs8.constData(), int(pkcs8.size())), &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), &BIO_free);
    if (!key || PEM_write_bio_PrivateKey_traditional(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    char *data = nullptr;
    const long size = BIO_get_mem_data(out.get(), &data);
    const QByteArray pem(data, int(size));
    return pem.startsWith("-----BEGIN RSA PRIVATE KEY-----") ? pemBody(pem) : QByteArray();
}

QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

// A complete payment data object; rows of the tables below change or drop single keys.
QJsonObject fullPayInfo()
{
    return json(R"({"partner": "2088101568358171", "seller_id": "pay@velmora.example", )"
                R"("out_trade_no": "VM5001", "subject": "汽车保养", "body": "保养套餐 A&B", "total_fee": "268.5", )"
                R"("notify_url": "http://127.0.0.1:8765/index.php/App/Api/alipay_notify.html"})");
}

const QString Tail = QStringLiteral("&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\""
                                    "&it_b_pay=\"30m\"&show_url=\"m.alipay.com\"");

// OpenSSL's own check of a signature, apart from the code under test.
bool opensslVerifies(const QByteArray &publicPem, const QByteArray &data, const QByteArray &signature)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(publicPem.constData(), int(publicPem.size())), &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                             &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    return key && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1
           && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                               size_t(signature.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                               size_t(data.size())) == 1;
}

QByteArray signatureOf(const QString &finalString)
{
    const QString sign = AlipayClient::fields(finalString).value(AlipayClient::fields(finalString).size() - 2).second;
    return QByteArray::fromBase64(QByteArray::fromPercentEncoding(sign.toLatin1()));
}

} // namespace

// The Alipay order string, its signature and the final string; the WeChat pay request made
// from prepay parameters.
class TestSigning : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Configuration::shared().clear();
        AlipaySigner::shared().reset();
    }

    void theFinalStringMatchesOpensslByteForByte()
    {
        const QString keyPath = QFINDTESTDATA("data/test_alipay_private.pem");
        QVERIFY(!keyPath.isEmpty());
        Configuration::shared().setValue(AlipaySigner::SettingKey, keyPath);
        const QString order = AlipayOrder::orderString(fullPayInfo(), QStringLiteral("m.alipay.com"));
        // Computed once with the openssl command line: dgst -sha1 -sign, Base64, percent-escaped.
        const QString expected = QString::fromUtf8(readFile(QFINDTESTDATA("data/known_answer.txt")));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(AlipaySigner::shared().signedOrder(order), expected);
        QVERIFY(expected.endsWith(QStringLiteral("&sign_type=\"RSA\"")));
    }

    void signaturesVerifyWithThePublicKey()
    {
        const RsaKey key = RsaKey::generate(2048);
        QVERIFY(!key.isNull());
        AlipaySigner::shared().useKey(key);
        const QString order = AlipayOrder::orderString(fullPayInfo(), QStringLiteral("m.alipay.com"));
        const QString finalString = AlipaySigner::shared().signedOrder(order);
        QVERIFY(finalString.startsWith(order + QStringLiteral("&sign=\"")));
        const QByteArray signature = signatureOf(finalString);
        QCOMPARE(signature.size(), 256);   // the buffer follows the key, not a fixed 128 or 256
        QVERIFY(opensslVerifies(key.publicPem(), order.toUtf8(), signature));
        QVERIFY(!opensslVerifies(key.publicPem(), (order + QLatin1Char(' ')).toUtf8(), signature));
        QVERIFY(AlipayClient::verifySignature(finalString, RsaKey::fromPublicPem(key.publicPem())));
        QVERIFY(!AlipayClient::verifySignature(finalString, RsaKey::generate(1024)));
    }

    void theWholeTextIsSignedPastAZeroByte()
    {
        const RsaKey key = RsaKey::generate(1024);
        const QByteArray withZero("subject=\"a\0b\"", 13);
        const QByteArray signature = key.sign(withZero);
        QVERIFY(key.verify(withZero, signature));
        QVERIFY(!key.verify(QByteArray("subject=\"a"), signature));
    }

    void theSignatureTextIsEscaped_data()
    {
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plus, slash and padding") << QByteArray::fromBase64("+/+/") + QByteArray("\x01", 1)
                                                 << QStringLiteral("%2B%2F%2B%2FAQ%3D%3D");
        QTest::newRow("letters and digits stay") << QByteArray("ok12") << QStringLiteral("b2sxMg%3D%3D");
        QTest::newRow("no padding") << QByteArray("abc") << QStringLiteral("YWJj");
    }

    void theSignatureTextIsEscaped()
    {
        QFETCH(QByteArray, signature);
        QFETCH(QString, escaped);
        QCOMPARE(AlipayOrder::escapedSignature(signature), escaped);
    }

    void aRealSignatureHasOnlyEscapes()
    {
        const RsaKey key = RsaKey::fromPrivatePem(readFile(QFINDTESTDATA("data/test_alipay_private.pem")));
        for (int i = 0; i < 20; ++i) {
            const QString text = AlipayOrder::escapedSignature(key.sign(QByteArray::number(i)));
            for (const char forbidden : {'+', '/', '=', '\n', '\r'})
                QVERIFY2(!text.contains(QLatin1Char(forbidden)), qPrintable(text));
        }
    }

    void theOrderString_data()
    {
        QTest::addColumn<QJsonObject>("changes");   // key -> new value; null drops the key
        QTest::addColumn<QString>("expected");      // empty: refused
        QTest::addColumn<int>("problem");

        const QString head = QStringLiteral("partner=\"2088101568358171\"&seller_id=\"pay@velmora.example\"&out_trade_no=\"VM5001\"");
        const QString mid = QStringLiteral("&subject=\"汽车保养\"&body=\"保养套餐 A&B\"");
        const QString notify = QStringLiteral("&notify_url=\"http://127.0.0.1:8765/index.php/App/Api/alipay_notify.html\"");
        auto fee = [&](const char *text) { return head + mid + QStringLiteral("&total_fee=\"%1\"").arg(QLatin1String(text)) + notify + Tail; };
        const int none = int(AlipayOrder::Problem::None);

        QTest::newRow("every field, in order") << QJsonObject() << fee("268.50") << none;
        QTest::newRow("no partner: first field has no &")
            << json(R"({"partner": null})")
            << QStringLiteral("seller_id=\"pay@velmora.example\"&out_trade_no=\"VM5001\"") + mid
                   + QStringLiteral("&total_fee=\"268.50\"") + notify + Tail
            << none;
        QTest::newRow("no subject and body")
            << json(R"({"subject": null, "body": null})")
            << head + QStringLiteral("&total_fee=\"268.50\"") + notify + Tail << none;
        QTest::newRow("fee text 12.5") << json(R"({"total_fee": "12.5"})") << fee("12.50") << none;
        QTest::newRow("fee text 0.01") << json(R"({"total_fee": "0.01"})") << fee("0.01") << none;
        QTest::newRow("fee number 30") << json(R"({"total_fee": 30})") << fee("30.00") << none;
        QTest::newRow("fee number 12.5") << json(R"({"total_fee": 12.5})") << fee("12.50") << none;
        QTest::newRow("fee number 131072.01") << json(R"({"total_fee": 131072.01})") << fee("131072.01") << none;
        QTest::newRow("fee text 131072.01") << json(R"({"total_fee": "131072.01"})") << fee("131072.01") << none;
        QTest::newRow("fee 16777217.03, past float") << json(R"({"total_fee": "16777217.03"})") << fee("16777217.03") << none;
        QTest::newRow("fee text 268.00") << json(R"({"total_fee": "268.00"})") << fee("268.00") << none;
        QTest::newRow("fee text 99.") << json(R"({"total_fee": "99."})") << fee("99.00") << none;
        QTest::newRow("numeric partner as text")
            << json(R"({"partner": 2088101568358171})") << fee("268.50") << none;
        QTest::newRow("fee absent") << json(R"({"total_fee": null})") << QString() << int(AlipayOrder::Problem::Incomplete);
        QTest::newRow("no trade number") << json(R"({"out_trade_no": ""})") << QString() << int(AlipayOrder::Problem::Incomplete);
        QTest::newRow("no notify address") << json(R"({"notify_url": null})") << QString() << int(AlipayOrder::Problem::Incomplete);
        QTest::newRow("fee not a number") << json(R"({"total_fee": "12元"})") << QString() << int(AlipayOrder::Problem::BadAmount);
        QTest::newRow("fee negative") << json(R"({"total_fee": "-1.00"})") << QString() << int(AlipayOrder::Problem::BadAmount);
        QTest::newRow("fee exponent") << json(R"({"total_fee": "1e3"})") << QString() << int(AlipayOrder::Problem::BadAmount);
        // Only a price above 0 with at most two decimals is paid; anything else is refused,
        // never read as 1 or 0 nor rounded into a price.
        const int bad = int(AlipayOrder::Problem::BadAmount);
        QTest::newRow("fee true") << json(R"({"total_fee": true})") << QString() << bad;
        QTest::newRow("fee false") << json(R"({"total_fee": false})") << QString() << bad;
        QTest::newRow("fee text 0") << json(R"({"total_fee": "0"})") << QString() << bad;
        QTest::newRow("fee number 0") << json(R"({"total_fee": 0})") << QString() << bad;
        QTest::newRow("fee text 0.001") << json(R"({"total_fee": "0.001"})") << QString() << bad;
        QTest::newRow("fee text 268.005") << json(R"({"total_fee": "268.005"})") << QString() << bad;
        QTest::newRow("fee number 268.005") << json(R"({"total_fee": 268.005})") << QString() << bad;
        QTest::newRow("fee text 0.125") << json(R"({"total_fee": "0.125"})") << QString() << bad;
        QTest::newRow("fee empty text") << json(R"({"total_fee": ""})") << QString() << bad;
        QTest::newRow("fee space inside") << json(R"({"total_fee": "2 68"})") << QString() << bad;
        QTest::newRow("fee plus sign") << json(R"({"total_fee": "+268"})") << QString() << bad;
        QTest::newRow("fee hex") << json(R"({"total_fee": "0x10"})") << QString() << bad;
        QTest::newRow("fee number exponent") << json(R"({"total_fee": 1e-7})") << QString() << bad;
        QTest::newRow("quote in subject") << json("{\"subject\": \"a\\\"&total_fee=\\\"0.01\"}") << QString()
                                          << int(AlipayOrder::Problem::Quote);
    }

    void theOrderString()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QString, expected);
        QFETCH(int, problem);
        QJsonObject data = fullPayInfo();
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            if (it.value().isNull())
                data.remove(it.key());
            else
                data.insert(it.key(), it.value());
        }
        AlipayOrder::Problem found = AlipayOrder::Problem::Quote;
        QCOMPARE(AlipayOrder::orderString(data, QStringLiteral("m.alipay.com"), &found), expected);
        QCOMPARE(int(found), problem);
    }

    void theSigningKeyComesFromTheSettings_data()
    {
        QTest::addColumn<QString>("file");   // "none": no setting; "missing": a path with no file
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("status");
        QTest::newRow("no setting") << QStringLiteral("none") << QByteArray() << int(AlipaySigner::Status::Missing);
        QTest::newRow("no such file") << QStringLiteral("missing") << QByteArray() << int(AlipaySigner::Status::Unreadable);
        QTest::newRow("not a key") << QStringLiteral("key.pem") << QByteArray("hello") << int(AlipaySigner::Status::Unreadable);
        QTest::newRow("a public key") << QStringLiteral("key.pem") << readFile(QFINDTESTDATA("data/test_alipay_public.pem"))
                                      << int(AlipaySigner::Status::Unreadable);
        QTest::newRow("the private key") << QStringLiteral("key.pem")
                                         << readFile(QFINDTESTDATA("data/test_alipay_private.pem"))
                                         << int(AlipaySigner::Status::Ready);
    }

    void theSigningKeyComesFromTheSettings()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(int, status);
        QTemporaryDir dir;
        if (file != QLatin1String("none")) {
            const QString path = dir.filePath(file == QLatin1String("missing") ? QStringLiteral("absent.pem") : file);
            if (file != QLatin1String("missing")) {
                QFile out(path);
                QVERIFY(out.open(QIODevice::WriteOnly));
                out.write(contents);
            }
            Configuration::shared().setValue(AlipaySigner::SettingKey, path);
        }
        QCOMPARE(int(AlipaySigner::shared().load()), status);
        const QString signedOrder = AlipaySigner::shared().signedOrder(QStringLiteral("partner=\"1\""));
        QCOMPARE(signedOrder.isEmpty(), status != int(AlipaySigner::Status::Ready));
    }

    // The key's Base64 text in the setting itself, as the provider hands it out: it signs
    // exactly as the PEM file of the same key does. Text that is not such a key signs nothing.
    void theKeyTextInTheSetting_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("status");
        QTest::newRow("as handed out") << QString() << int(AlipaySigner::Status::Ready);
        QTest::newRow("with blanks around") << "blanks" << int(AlipaySigner::Status::Ready);
        QTest::newRow("a character changed") << "changed" << int(AlipaySigner::Status::Unreadable);
        QTest::newRow("cut short") << "short" << int(AlipaySigner::Status::Unreadable);
        QTest::newRow("a PKCS#1 key") << "pkcs1" << int(AlipaySigner::Status::Unreadable);
    }

    void theKeyTextInTheSetting()
    {
        QFETCH(QString, change);
        QFETCH(int, status);
        QByteArray text = pemBody(readFile(QFINDTESTDATA("data/test_alipay_private.pem")));
        QCOMPARE(text.size(), 848);

        // The PEM text made of it: the marker lines around lines of 79 characters.
        const QList<QByteArray> lines = AlipaySigner::pemFromBase64(text).split('\n');
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.constFirst(), QByteArray("-----BEGIN PRIVATE KEY-----"));
        QCOMPARE(lines.constLast(), QByteArray("-----END PRIVATE KEY-----"));
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(lines.at(i).size(), 79);
        QCOMPARE(lines.at(11).size(), 58);

        if (change == QLatin1String("blanks"))
            text = "  " + text + " \t";
        else if (change == QLatin1String("changed"))
            text[300] = text.at(300) == 'A' ? 'B' : 'A';
        else if (change == QLatin1String("short"))
            text.chop(100);
        else if (change == QLatin1String("pkcs1"))
            text = pkcs1Text();
        Configuration::shared().setValue(AlipaySigner::SettingKey, QString::fromLatin1(text));
        QCOMPARE(int(AlipaySigner::shared().load()), status);
        const QString order = AlipayOrder::orderString(fullPayInfo(), QStringLiteral("m.alipay.com"));
        const QString signedOrder = AlipaySigner::shared().signedOrder(order);
        if (status != int(AlipaySigner::Status::Ready)) {
            QVERIFY(signedOrder.isEmpty());
            QVERIFY(AlipaySigner::shared().problem().contains(AlipaySigner::SettingKey));
            QVERIFY(!AlipaySigner::shared().problem().contains(QString::fromLatin1(text.trimmed().left(24))));
            return;
        }
        QVERIFY(AlipaySigner::shared().problem().isEmpty());
        QCOMPARE(signedOrder, QString::fromUtf8(readFile(QFINDTESTDATA("data/known_answer.txt"))));
    }

    void weChatPayRequests_data()
    {
        QTest::addColumn<QJsonObject>("prepay");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("partnerId");
        QTest::addColumn<quint32>("timeStamp");
        const char *base = R"({"partnerid": "1230000001", "prepayid": "wx201", "noncestr": "n1", "timestamp": "1765700000", "package": "Sign=WXPay", "sign": "ABC"})";
        auto with = [&](const char *key, const QJsonValue &value) {
            QJsonObject object = json(base);
            if (value.isNull())
                object.remove(QLatin1String(key));
            else
                object.insert(QLatin1String(key), value);
            return object;
        };
        QTest::newRow("text values") << json(base) << true << QStringLiteral("1230000001") << quint32(1765700000);
        QTest::newRow("numeric time stamp") << with("timestamp", 1765700000) << true << QStringLiteral("1230000001") << quint32(1765700000);
        QTest::newRow("numeric partner id") << with("partnerid", 1230000001) << true << QStringLiteral("1230000001") << quint32(1765700000);
        QTest::newRow("after 2038") << with("timestamp", QStringLiteral("3000000000")) << true << QStringLiteral("1230000001")
                                    << quint32(3000000000U);
        QTest::newRow("past 32 bits") << with("timestamp", QStringLiteral("4294967296")) << false << QString() << quint32(0);
        QTest::newRow("negative time stamp") << with("timestamp", -5) << false << QString() << quint32(0);
        QTest::newRow("time stamp with letters") << with("timestamp", QStringLiteral("12ab")) << false << QString() << quint32(0);
        QTest::newRow("no sign") << with("sign", QJsonValue()) << false << QString() << quint32(0);
        QTest::newRow("empty prepay id") << with("prepayid", QString()) << false << QString() << quint32(0);
    }

    void weChatPayRequests()
    {
        QFETCH(QJsonObject, prepay);
        QFETCH(bool, sent);
        QFETCH(QString, partnerId);
        QFETCH(quint32, timeStamp);
        const std::optional<WeChatPayRequest> request = WXPayViewController::payRequest(prepay);
        QCOMPARE(request.has_value(), sent);
        if (!request)
            return;
        QCOMPARE(request->partnerId, partnerId);
        QCOMPARE(request->timeStamp, timeStamp);
        QCOMPARE(request->prepayId, QStringLiteral("wx201"));
        QCOMPARE(request->sign, QStringLiteral("ABC"));
    }
};

QTEST_GUILESS_MAIN(TestSigning)
#include "tst_signing.moc"
