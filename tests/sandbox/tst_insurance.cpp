/*
 * Drives the sandbox server's insurance API over HTTP from a child process started once in
 * initTestCase. The same process, and the state it keeps, serves every test in declaration order.
 * Form posts go through call() and file uploads through multipart(). Both end in wait(), which
 * blocks for up to 60 seconds and yields empty bytes on timeout, so a hung server fails a check
 * instead of stalling the run. anOrderFromQuoteToPhotos takes one order from submission through
 * quote polling and a payment notice to photo uploads, checking the status number after each step.
 */
#include "support/SandboxProcess.h"

#include <QBuffer>
#include <QHttpMultiPart>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {
// Token sent with every request of the test user. A different token near the end checks that
// another user is refused.
const QString kDemoToken = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");
using Form = QList<QPair<QString, QString>>;

QByteArray picture(const char *format)
{
    // A 32×24 picture encoded in the given format. Its size is checked again when a stored photo
    // is fetched back.
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
} // namespace

// The sandbox's insurance desk: what a quote form needs, the quotes it makes after the delay,
// the payment that asks for the photos, and the photos kept and counted until all are in.
class TestSandboxInsurance : public QObject
{
    Q_OBJECT

    SandboxProcess m_sandbox;
    QNetworkAccessManager m_network;

    QString actionUrl(const QString &action) const
    {
        // Builds the action URL. For example, "baoxian_info" becomes the base URL followed by
        // /index.php/App/Api/baoxian_info.html.
        return m_sandbox.baseUrl() + QStringLiteral("/index.php/App/Api/") + action + QStringLiteral(".html");
    }

    QByteArray wait(QNetworkReply *reply)
    {
        // Taking ownership here deletes the reply on every return path, including a timeout.
        std::unique_ptr<QNetworkReply> owned(reply);
        // On timeout the empty result parses to an empty JSON object, so the caller's checks fail
        // on missing fields.
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 60000))
            return {};
        return reply->readAll();
    }

    QJsonObject call(const QString &action, const Form &params)
    {
        QUrlQuery form;
        form.setQueryItems(params);
        QNetworkRequest request{QUrl(actionUrl(action))};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        return QJsonDocument::fromJson(wait(m_network.post(request, form.toString(QUrl::FullyEncoded).toUtf8()))).object();
    }

    QJsonObject multipart(const QString &action, const Form &params, const QString &part, const QByteArray &data,
                          const QByteArray &type = "image/jpeg")
    {
        // The multipart body is parented to the reply below, so it is deleted together with the
        // reply inside wait().
        auto *body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto &[key, value] : params) {
            QHttpPart text;
            text.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(key));
            text.setBody(value.toUtf8());
            body->append(text);
        }
        QHttpPart file;
        file.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%1.jpg\"").arg(part));
        file.setHeader(QNetworkRequest::ContentTypeHeader, type);
        file.setBody(data);
        body->append(file);
        QNetworkReply *reply = m_network.post(QNetworkRequest(QUrl(actionUrl(action))), body);
        body->setParent(reply);
        return QJsonDocument::fromJson(wait(reply)).object();
    }

    static Form quoteForm(const QString &clssx)
    {
        // Only the clssx field varies between callers.
        Form form{{"token", kDemoToken},        {"gs_id", "2"},        {"other_company_name", ""},
                  {"xingming", "张三"},         {"shoujihao", "13800000000"}, {"sfz_no", "37010219900101123X"},
                  {"cx_end_time", "2027-05-10"}, {"select_fan", "velmora"}, {"city_id", "137"},
                  {"xian_jqx", "1"},            {"xian_dszzrx", "1"},  {"xian_dszzrx_pei", "1"},
                  {"xian_dszzrx_price", "100万"}, {"xian_clssx", clssx}};
        return form;
    }

    QJsonObject orderInfo(const QString &orderId)
    {
        return call(QStringLiteral("get_user_orders_info"), {{"token", kDemoToken}, {"order_id", orderId}});
    }

private slots:
    // A quote delay of 0 lets the quote appear quickly, within the 30-second poll below.
    void initTestCase() { QVERIFY(m_sandbox.start({QStringLiteral("--quote-delay"), QStringLiteral("0")})); }

    void theFormsCompaniesAndKinds()
    {
        const QJsonObject data = call(QStringLiteral("baoxian_info"), {}).value(QLatin1String("data")).toObject();
        QVERIFY(data.value(QLatin1String("bx_company_list")).toArray().size() >= 3);
        // The two kind lists together must hold exactly 10 entries.
        QCOMPARE(data.value(QLatin1String("bx_jiben")).toArray().size() + data.value(QLatin1String("bx_shangye")).toArray().size(), 10);
    }

    void aFormThatLacksSomethingIsRefused_data()
    {
        // An empty key drops nothing. It is used with the PNG row, so that only the photo is
        // wrong.
        QTest::addColumn<QString>("drop");     // a key sent empty
        QTest::addColumn<QByteArray>("photo"); // the licence part's format
        QTest::addColumn<QString>("message");
        QTest::newRow("no company") << "gs_id" << QByteArray("JPEG") << "请选择保险公司";
        QTest::newRow("no ID number") << "sfz_no" << QByteArray("JPEG") << "请填写投保人姓名、手机号和身份证号";
        QTest::newRow("no day") << "cx_end_time" << QByteArray("JPEG") << "请选择投保到期日";
        QTest::newRow("no cover") << "xian_jqx" << QByteArray("JPEG") << "请至少选择一个险种";
        QTest::newRow("a PNG sent as JPEG") << "" << QByteArray("PNG") << "请上传行驶证照片";
    }

    void aFormThatLacksSomethingIsRefused()
    {
        QFETCH(QString, drop);
        QFETCH(QByteArray, photo);
        QFETCH(QString, message);
        Form form = quoteForm(QStringLiteral("0"));
        // Appends a second, empty xian_dszzrx entry.
        form.append({QStringLiteral("xian_dszzrx"), QString()});
        for (auto &pair : form)
            if (pair.first == drop || (drop == QLatin1String("xian_jqx") && pair.first == QLatin1String("xian_dszzrx")))
                pair.second.clear();
        const QJsonObject reply = multipart(QStringLiteral("baoxian_submit"), form, QStringLiteral("xsz_img"),
                                            picture(photo.constData()));
        QCOMPARE(reply.value(QLatin1String("code")).toInt(), 1);
        QCOMPARE(reply.value(QLatin1String("msg")).toString(), message);
    }

    // Submitted, quoted, paid, then the photos: five for an order without the damage cover.
    void anOrderFromQuoteToPhotos()
    {
        const QJsonObject submitted = multipart(QStringLiteral("baoxian_submit"), quoteForm(QStringLiteral("0")),
                                                QStringLiteral("xsz_img"), picture("JPEG"));
        QCOMPARE(submitted.value(QLatin1String("code")).toInt(), 0);
        const QString orderId = submitted.value(QLatin1String("data")).toObject().value(QLatin1String("order_id")).toString();
        QVERIFY(!orderId.isEmpty());

        // Quoted with one quote per chosen cover, the waiver marked.
        QJsonObject goods;
        // Polls the order until its quote status reaches 2, for up to 30 seconds.
        QVERIFY(QTest::qWaitFor([&] {
            goods = orderInfo(orderId).value(QLatin1String("data")).toObject().value(QLatin1String("order_goods_baoxian")).toObject();
            return goods.value(QLatin1String("baoxian_status")).toVariant().toInt() == 2;
        }, 30000));
        const QJsonArray quotes = goods.value(QLatin1String("baoxian_list")).toArray();
        QCOMPARE(quotes.size(), 2);
        // The second quote carries the price and waiver values that quoteForm sent for that cover.
        QCOMPARE(quotes.at(1).toObject().value(QLatin1String("price")).toString(), QStringLiteral("100万"));
        QCOMPARE(quotes.at(1).toObject().value(QLatin1String("mianpei")).toString(), QStringLiteral("1"));
        QCOMPARE(goods.value(QLatin1String("shifu_price")).toString(), QStringLiteral("2377.00"));

        const Form order{{"token", kDemoToken}, {"baoxian_id", orderId}};
        // A photo sent before payment is refused.
        const QJsonObject early = multipart(QStringLiteral("baoxian_pic_upload"), order, QStringLiteral("xsz_z"), picture("JPEG"));
        QCOMPARE(early.value(QLatin1String("code")).toInt(), 1);

        // Paid through the provider's notification.
        QUrlQuery notice;
        // The trade number is "VM" followed by the order id, and the total repeats shifu_price.
        // The server must answer with the plain body "success".
        notice.setQueryItems({{"out_trade_no", "VM" + orderId}, {"total_fee", "2377.00"}, {"trade_status", "TRADE_SUCCESS"}});
        QNetworkRequest request{QUrl(actionUrl(QStringLiteral("alipay_notify")))};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QCOMPARE(wait(m_network.post(request, notice.toString(QUrl::FullyEncoded).toUtf8())), QByteArray("success"));
        goods = orderInfo(orderId).value(QLatin1String("data")).toObject().value(QLatin1String("order_goods_baoxian")).toObject();
        QCOMPARE(goods.value(QLatin1String("baoxian_status")).toVariant().toInt(), 5);

        // Five photos are due; a PNG, a slot beyond the five and a repeated slot do not count.
        QCOMPARE(multipart(QStringLiteral("baoxian_pic_upload"), order, QStringLiteral("xsz_z"), picture("PNG"))
                     .value(QLatin1String("code")).toInt(), 1);
        QCOMPARE(multipart(QStringLiteral("baoxian_pic_upload"), order, QStringLiteral("zhenghoufang"), picture("JPEG"))
                     .value(QLatin1String("code")).toInt(), 1);
        // Each accepted upload returns the count still due. The repeated xsz_f is answered with
        // code 0 but leaves the count at 3, so six uploads bring it from 4 down to 0.
        const QStringList keys{"xsz_z", "xsz_f", "xsz_f", "sfz_z", "sfz_f", "cjh"};
        const QList<int> due{4, 3, 3, 2, 1, 0};
        for (int i = 0; i < keys.size(); ++i) {
            const QJsonObject reply = multipart(QStringLiteral("baoxian_pic_upload"), order, keys.at(i), picture("JPEG"));
            QCOMPARE(reply.value(QLatin1String("code")).toInt(), 0);
            QCOMPARE(reply.value(QLatin1String("data")).toInt(-1), due.at(i));
        }
        goods = orderInfo(orderId).value(QLatin1String("data")).toObject().value(QLatin1String("order_goods_baoxian")).toObject();
        // Once all five photos are in, the status moves to 6.
        QCOMPARE(goods.value(QLatin1String("baoxian_status")).toVariant().toInt(), 6);

        // The kept photos come back at their addresses.
        const QJsonObject info = call(QStringLiteral("baoxian_pic_info"), order).value(QLatin1String("data")).toObject();
        // 0 here matches the clssx value "0" the order was submitted with.
        QCOMPARE(info.value(QLatin1String("is_xian_clssx")).toInt(), 0);
        const QJsonArray addresses = info.value(QLatin1String("baoxian_pic")).toArray();
        // Nine address slots come back; the one at index 5 is empty.
        QCOMPARE(addresses.size(), 9);
        QVERIFY(addresses.at(5).toString().isEmpty());
        QImage kept;
        // Fetching the photo at index 4 and decoding it as a 32×24 JPEG shows the stored bytes are
        // the picture that was uploaded.
        QVERIFY(kept.loadFromData(wait(m_network.get(QNetworkRequest(QUrl(addresses.at(4).toString())))), "JPEG"));
        QCOMPARE(kept.size(), QSize(32, 24));
        // Another user's token sees nothing of it.
        QCOMPARE(call(QStringLiteral("baoxian_pic_info"), {{"token", "9b4e1d7c2a6f4e8b0d3c5a7f9e1b2d4c"}, {"baoxian_id", orderId}})
                     .value(QLatin1String("code")).toInt(), 1);
    }
};

QTEST_MAIN(TestSandboxInsurance)
#include "tst_insurance.moc"
