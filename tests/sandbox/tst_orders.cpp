#include "support/SandboxProcess.h"

#include <QBuffer>
#include <QFile>
#include <QHttpMultiPart>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {
const QString kDemoToken = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");
const QString kSecondToken = QStringLiteral("9b4e1d7c2a6f4e8b0d3c5a7f9e1b2d4c");
using Form = QList<QPair<QString, QString>>;

QJsonDocument waitForJson(QNetworkReply *reply)
{
    std::unique_ptr<QNetworkReply> owned(reply);
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 60000))
        return {};
    return QJsonDocument::fromJson(reply->readAll());
}

QNetworkRequest formRequest(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

QByteArray encode(const Form &params)
{
    QUrlQuery form;
    form.setQueryItems(params);
    return form.toString(QUrl::FullyEncoded).toUtf8();
}
} // namespace

// The sandbox's favourites, vouchers, booking information and orders: each kind of order is
// kept as a record with its owner, price and status, vouchers are used up, and lists page.
class TestSandboxOrders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    SandboxProcess m_sandbox;
    QNetworkAccessManager m_network;

    QString stateFile() const { return m_dir.filePath(QStringLiteral("state.json")); }

    QJsonObject call(const QString &action, const Form &params)
    {
        const QString url = m_sandbox.baseUrl() + QStringLiteral("/index.php/App/Api/") + action + QStringLiteral(".html");
        return waitForJson(m_network.post(formRequest(url), encode(params))).object();
    }

    // The order records as the sandbox saved them.
    QJsonArray savedOrders() const
    {
        QFile file(stateFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll())
            .object()
            .value(QLatin1String("tables"))
            .toObject()
            .value(QLatin1String("orders"))
            .toArray();
    }

    QJsonObject savedOrder(const QString &orderId) const
    {
        for (const QJsonValue &order : savedOrders())
            if (order.toObject().value(QLatin1String("order_id")).toString() == orderId)
                return order.toObject();
        return {};
    }

    static Form booking(const QString &carId, const QString &jiyouId, const QString &voucherId)
    {
        return {{QStringLiteral("token"), kDemoToken},     {QStringLiteral("type"), QStringLiteral("baoyang")},
                {QStringLiteral("shop_id"), QStringLiteral("1001")}, {QStringLiteral("car_id"), carId},
                {QStringLiteral("jiyou_id"), jiyouId},      {QStringLiteral("djq_id"), voucherId},
                {QStringLiteral("chezhu_tel"), QStringLiteral("13800000000")},
                {QStringLiteral("yuyue_time"), QStringLiteral("2027-05-01")},
                {QStringLiteral("xingshi_licheng"), QStringLiteral("12000")},
                {QStringLiteral("shengchan_time"), QString()}, {QStringLiteral("memo"), QString()}};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_sandbox.start({QStringLiteral("--state"), stateFile()}));
    }

    void cleanupTestCase() { m_sandbox.stop(); }

    void listsPage_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QList<int>>("pageSizes");
        QTest::newRow("favourites") << "get_shop_fav" << QList<int>{10, 2, 0};
        QTest::newRow("vouchers, used and unused") << "get_djq_list" << QList<int>{5, 0};
    }

    void listsPage()
    {
        QFETCH(QString, action);
        QFETCH(QList<int>, pageSizes);
        for (int page = 1; page <= pageSizes.size(); ++page) {
            const QJsonObject reply = call(action, {{QStringLiteral("token"), kDemoToken}, {QStringLiteral("p"), QString::number(page)}});
            QCOMPARE(reply.value(QLatin1String("code")).toInt(-1), 0);
            QCOMPARE(reply.value(QLatin1String("data")).toArray().size(), pageSizes.at(page - 1));
        }
        const QJsonObject first = call(action, {{QStringLiteral("token"), kDemoToken}, {QStringLiteral("p"), QStringLiteral("1")}})
                                      .value(QLatin1String("data")).toArray().first().toObject();
        QVERIFY(!first.contains(QLatin1String("phone")));
        if (action == QLatin1String("get_shop_fav")) {
            QCOMPARE(first.value(QLatin1String("type")).toString(), QStringLiteral("baoyang"));
            QVERIFY(first.value(QLatin1String("shop_logo")).toString().startsWith(m_sandbox.baseUrl()));
            QVERIFY(!first.value(QLatin1String("shop_name")).toString().isEmpty());
        }
        QCOMPARE(call(action, {{QStringLiteral("token"), QStringLiteral(" ")}, {QStringLiteral("p"), QStringLiteral("1")}})
                     .value(QLatin1String("code")).toInt(), 1);
    }

    // The second server's voucher list is a bare array of the unused vouchers.
    void secondServerVouchers()
    {
        QNetworkRequest request = formRequest(m_sandbox.baseUrl() + QStringLiteral("/API2/baoyang_djq.php?method=get_djq_list"));
        const QJsonDocument reply = waitForJson(m_network.post(
            request, encode({{QStringLiteral("username"), kDemoToken}, {QStringLiteral("uuid"), QStringLiteral("u")}})));
        QVERIFY(reply.isArray());
        QCOMPARE(reply.array().size(), 3);
        QVERIFY(reply.array().first().toObject().contains(QLatin1String("expired_time")));
    }

    // The demo account is a VIP with vouchers, the largest proposed first; the second account
    // is neither.
    void bookingInformation()
    {
        const Form ask{{QStringLiteral("type"), QStringLiteral("baoyang")}, {QStringLiteral("shop_id"), QStringLiteral("1001")},
                       {QStringLiteral("jiyou_id"), QStringLiteral("302")}};
        const QJsonObject demo = call(QStringLiteral("order_info"), Form{{QStringLiteral("token"), kDemoToken}} + ask)
                                     .value(QLatin1String("data")).toObject();
        QCOMPARE(demo.value(QLatin1String("car_info")).toObject().value(QLatin1String("is_vip")).toInt(), 1);
        QCOMPARE(demo.value(QLatin1String("djq_list")).toArray().size(), 3);
        QCOMPARE(demo.value(QLatin1String("default_djq")).toObject().value(QLatin1String("djq_id")).toString(), QStringLiteral("501"));
        QCOMPARE(demo.value(QLatin1String("jiyou_info")).toObject().value(QLatin1String("jiyou_price")).toString(), QStringLiteral("258.00"));

        const QJsonObject second = call(QStringLiteral("order_info"), Form{{QStringLiteral("token"), kSecondToken}} + ask)
                                       .value(QLatin1String("data")).toObject();
        QCOMPARE(second.value(QLatin1String("car_info")).toObject().value(QLatin1String("is_vip")).toInt(), 0);
        QVERIFY(second.value(QLatin1String("djq_list")).toArray().isEmpty());
    }

    // A booking of the car without VIP pays the package less the voucher, exactly to the cent;
    // the voucher is then used up and cannot pay a second booking.
    void bookingUsesTheVoucher()
    {
        const QJsonObject reply = call(QStringLiteral("order_info_submit"), booking(QStringLiteral("2"), QStringLiteral("303"), QStringLiteral("503")));
        QCOMPARE(reply.value(QLatin1String("msg")).toString(), QStringLiteral("下单成功"));
        const QString orderId = reply.value(QLatin1String("data")).toObject().value(QLatin1String("order_id")).toString();
        QVERIFY(!orderId.isEmpty());
        const QJsonObject order = savedOrder(orderId);
        QCOMPARE(order.value(QLatin1String("price")).toString(), QStringLiteral("378.00"));
        QCOMPARE(order.value(QLatin1String("phone")).toString(), QStringLiteral("13800000000"));
        QCOMPARE(order.value(QLatin1String("type")).toString(), QStringLiteral("baoyang"));
        QCOMPARE(order.value(QLatin1String("status")).toInt(), 1);
        QCOMPARE(order.value(QLatin1String("paid")).toBool(), false);
        QCOMPARE(order.value(QLatin1String("yuyue_time")).toString(), QStringLiteral("2027-05-01"));
        QCOMPARE(order.value(QLatin1String("djq_id")).toString(), QStringLiteral("503"));

        const QJsonObject again = call(QStringLiteral("order_info_submit"), booking(QStringLiteral("2"), QStringLiteral("303"), QStringLiteral("503")));
        QCOMPARE(again.value(QLatin1String("code")).toInt(), 1);
        QCOMPARE(again.value(QLatin1String("msg")).toString(), QStringLiteral("代金券不可用"));

        // Another user's car is refused.
        QCOMPARE(call(QStringLiteral("order_info_submit"), booking(QStringLiteral("3"), QStringLiteral("303"), QStringLiteral("0")))
                     .value(QLatin1String("msg")).toString(), QStringLiteral("请选择您的车辆"));
    }

    // Every kind of order becomes an unpaid record of its owner, with its price.
    void everyKindIsKept_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Form>("fields");
        QTest::addColumn<QString>("price");
        QTest::newRow("vip") << "vip" << Form{} << "299.00";
        QTest::newRow("weiqi") << "weiqi" << Form{{"shop_id", "1005"}, {"pay_price", "66.5"}} << "66.50";
        QTest::newRow("xiche") << "xiche" << Form{{"shop_id", "1002"}, {"xc_id", "402"}} << "45.00";
        QTest::newRow("weixiu") << "weixiu" << Form{{"shop_id", "1003"}, {"pay_price", "88.80"}} << "88.80";
    }

    void everyKindIsKept()
    {
        QFETCH(QString, type);
        QFETCH(Form, fields);
        QFETCH(QString, price);
        const Form params = Form{{QStringLiteral("token"), kDemoToken}, {QStringLiteral("type"), type}} + fields;
        QJsonObject reply;
        if (type == QLatin1String("weixiu")) {
            auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            for (const auto &[key, value] : params) {
                QHttpPart part;
                part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(key));
                part.setBody(value.toUtf8());
                multipart->append(part);
            }
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            QImage photo(20, 20, QImage::Format_RGB32);
            photo.fill(Qt::gray);
            photo.save(&buffer, "JPEG", 70);
            QHttpPart file;
            file.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"weixiu_info_pic\"; filename=\"weixiu_info_pic.jpg\""));
            file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/jpeg"));
            file.setBody(jpeg);
            multipart->append(file);
            QNetworkReply *sent = m_network.post(
                QNetworkRequest(QUrl(m_sandbox.baseUrl() + QStringLiteral("/index.php/App/Api/order_info_submit.html"))), multipart);
            multipart->setParent(sent);
            reply = waitForJson(sent).object();
        } else {
            reply = call(QStringLiteral("order_info_submit"), params);
        }
        QCOMPARE(reply.value(QLatin1String("code")).toInt(-1), 0);
        const QJsonObject data = reply.value(QLatin1String("data")).toObject();
        if (type == QLatin1String("weiqi")) {
            QCOMPARE(data.value(QLatin1String("code")).toInt(-1), 0);
            QCOMPARE(data.value(QLatin1String("msg")).toString(), QStringLiteral("下单成功"));
        }
        const QJsonObject order = savedOrder(data.value(QLatin1String("order_id")).toString());
        QCOMPARE(order.value(QLatin1String("type")).toString(), type);
        QCOMPARE(order.value(QLatin1String("price")).toString(), price);
        QCOMPARE(order.value(QLatin1String("status")).toInt(), 1);
        QCOMPARE(order.value(QLatin1String("paid")).toBool(), false);
        QVERIFY(QDateTime::fromString(order.value(QLatin1String("created")).toString(), Qt::ISODate).isValid());
    }

    void refusedKinds_data()
    {
        QTest::addColumn<Form>("params");
        QTest::newRow("logged out") << Form{{"token", " "}, {"type", "vip"}};
        QTest::newRow("weiqi, price 0") << Form{{"token", kDemoToken}, {"type", "weiqi"}, {"shop_id", "1005"}, {"pay_price", "0"}};
        QTest::newRow("weixiu without a photo") << Form{{"token", kDemoToken}, {"type", "weixiu"}, {"shop_id", "1003"}, {"pay_price", "5"}};
        QTest::newRow("xiche at a shop without washing") << Form{{"token", kDemoToken}, {"type", "xiche"}, {"shop_id", "1003"}, {"xc_id", "401"}};
        QTest::newRow("unknown kind") << Form{{"token", kDemoToken}, {"type", "other"}};
    }

    void refusedKinds()
    {
        QFETCH(Form, params);
        const int before = int(savedOrders().size());
        const QJsonObject reply = call(QStringLiteral("order_info_submit"), params);
        QCOMPARE(reply.value(QLatin1String("code")).toInt(), 1);
        QVERIFY(!reply.value(QLatin1String("msg")).toString().isEmpty());
        QCOMPARE(int(savedOrders().size()), before);
    }
};

QTEST_MAIN(TestSandboxOrders)
#include "tst_orders.moc"
