/*
 * Drives a sandbox server process over HTTP and checks its favourites, voucher lists, booking
 * information and order handling, both through the API's JSON replies and through the state file
 * the sandbox writes. Each request goes through call(), which posts a URL-encoded form to an
 * action under m_base and blocks in waitForJson until the reply arrives. savedTable and savedOrder
 * then read the same state back from disk. All test slots share one sandbox started in
 * initTestCase, and QtTest runs them in declaration order, so later slots see the orders, used
 * vouchers and comments that earlier ones created. List counts asserted early therefore hold only
 * before any new order is placed, and the last slot inspects the console output gathered over the
 * whole run.
 */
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
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {
// Login tokens of the two accounts used below. In these tests the second account gets an empty
// voucher list and an empty in-progress order list, and is not VIP.
const QString kDemoToken = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");
// The last slot asserts that neither string appears in clear in the sandbox's console output.
const QString kSecondToken = QStringLiteral("9b4e1d7c2a6f4e8b0d3c5a7f9e1b2d4c");
using Form = QList<QPair<QString, QString>>;

// Takes ownership of the reply so it is deleted on every return, then spins the event loop for up
// to 60 seconds and parses the body. A timeout or a non-JSON body yields a null document, whose
// object() is empty, so callers read missing keys rather than crash.
QJsonDocument waitForJson(QNetworkReply *reply)
{
    std::unique_ptr<QNetworkReply> owned(reply);
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 60000))
        return {};
    return QJsonDocument::fromJson(reply->readAll());
}

// Every form post in the suite goes through this request, including the payment notification and
// the second server's call, so the body is sent as application/x-www-form-urlencoded. Only the
// multipart weixiu upload builds its own request.
QNetworkRequest formRequest(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return request;
}

// Encodes the pairs in the order given. A token of a single space is sent percent-encoded and is
// refused with code 1 in the logged-out checks.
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
    QString m_base;   // the sandbox the calls go to

    // The sandbox is started with --state pointing here, so the tests can read the tables it
    // saves. The file lives inside the temporary directory, which QTemporaryDir removes with the
    // test object.
    QString stateFile() const { return m_dir.filePath(QStringLiteral("state.json")); }

    // Builds the URL as m_base + /index.php/App/Api/<action>.html, so changing m_base redirects
    // every helper built on this. The result is the reply's top-level object, which is empty when
    // the reply timed out or was not a JSON object.
    QJsonObject call(const QString &action, const Form &params)
    {
        const QString url = m_base + QStringLiteral("/index.php/App/Api/") + action + QStringLiteral(".html");
        return waitForJson(m_network.post(formRequest(url), encode(params))).object();
    }

    // A table as the sandbox saved it.
    QJsonArray savedTable(const QString &name) const
    {
        // Reads the whole state file on each call, so it sees whatever the sandbox last wrote. A
        // missing file, a missing "tables" key or a missing table all give an empty array.
        QFile file(stateFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("tables")).toObject().value(name).toArray();
    }

    // The order records as the sandbox saved them.
    QJsonArray savedOrders() const { return savedTable(QStringLiteral("orders")); }

    // Linear search by the order_id string. An unknown id returns an empty object, so every field
    // the caller then compares reads as empty, 0 or false.
    QJsonObject savedOrder(const QString &orderId) const
    {
        for (const QJsonValue &order : savedOrders())
            if (order.toObject().value(QLatin1String("order_id")).toString() == orderId)
                return order.toObject();
        return {};
    }

    // One page of the list for a kind and status, with p counted from 1. A missing data field or a
    // failed reply returns an empty array, which looks the same as a page past the end.
    QJsonArray ordersPage(const QString &type, const QString &orderStatus, int page, const QString &token = kDemoToken)
    {
        return call(QStringLiteral("get_user_orders_list"),
                    {{QStringLiteral("token"), token}, {QStringLiteral("type"), type},
                     {QStringLiteral("order_status"), orderStatus}, {QStringLiteral("p"), QString::number(page)}})
            .value(QLatin1String("data")).toArray();
    }

    // Every order of one kind on the demo account, in progress and done, all pages.
    QList<QJsonObject> allOrders(const QString &type)
    {
        QList<QJsonObject> orders;
        // Walks status "0" and then "1", and within each asks for pages 1, 2, … until one comes
        // back empty. With the baoyang sample sizes (3 in progress; 10, 1, 0 done) that is five
        // requests returning 14 orders.
        for (const QString &orderStatus : {QStringLiteral("0"), QStringLiteral("1")}) {
            for (int page = 1;; ++page) {
                const QJsonArray entries = ordersPage(type, orderStatus, page);
                // An empty page ends the current status, so a reply that never arrived stops the
                // walk early instead of looping forever.
                if (entries.isEmpty())
                    break;
                for (const QJsonValue &entry : entries)
                    orders.append(entry.toObject());
            }
        }
        return orders;
    }

    // An amount as the sandbox writes it ("258.00", "50", "20.5") in cents; -1 for anything else.
    static qint64 cents(const QString &amount)
    {
        // The pattern is a whole part, then an optional point with one or two digits. Signs,
        // spaces, separators and a third decimal place all fail the anchored match.
        static const QRegularExpression form(QStringLiteral("^(\\d+)(?:\\.(\\d{1,2}))?$"));
        const QRegularExpressionMatch match = form.match(amount);
        if (!match.hasMatch())
            return -1;
        // The fraction is padded on the right. "20.5" gives 20*100 + 50 = 2050; "50" has an empty
        // capture, padded to "00", giving 5000; "258.00" gives 25800.
        return match.captured(1).toLongLong() * 100 + match.captured(2).leftJustified(2, u'0').toLongLong();
    }

    // Prepends the demo token and order_id to any extra fields, so every step sent through here
    // acts as the demo account.
    QJsonObject orderStep(const QString &action, const QString &orderId, const Form &more = {})
    {
        return call(action, Form{{QStringLiteral("token"), kDemoToken}, {QStringLiteral("order_id"), orderId}} + more);
    }

    // The provider's notification that the order was paid (the suite's sandbox checks no key).
    bool pay(const QString &orderId, const QString &amount)
    {
        // Posts straight to the notify endpoint instead of through call(), because success is the
        // plain body "success", not JSON. The order is named by "VM" prefixed to its id in
        // out_trade_no.
        QNetworkReply *reply = m_network.post(
            formRequest(m_base + QStringLiteral("/index.php/App/Api/alipay_notify.html")),
            encode({{QStringLiteral("out_trade_no"), QStringLiteral("VM") + orderId}, {QStringLiteral("total_fee"), amount},
                    {QStringLiteral("trade_status"), QStringLiteral("TRADE_SUCCESS")},
                    {QStringLiteral("trade_no"), QStringLiteral("T") + orderId}}));
        std::unique_ptr<QNetworkReply> owned(reply);
        // True only when the reply finished within 60 seconds and its body is exactly "success".
        // The unique_ptr taken right after posting deletes the reply on both paths.
        return QTest::qWaitFor([&] { return reply->isFinished(); }, 60000) && reply->readAll() == "success";
    }

    // Books car 2 with package 301 and voucher id "0" as the demo account. Returns the new order
    // id, or an empty string when the reply lacks one. maintenanceLife and photosWaitForTheDelay
    // both pay this booking as 168.00.
    QString placeMaintenance()
    {
        return call(QStringLiteral("order_info_submit"), booking(QStringLiteral("2"), QStringLiteral("301"), QStringLiteral("0")))
            .value(QLatin1String("data")).toObject().value(QLatin1String("order_id")).toString();
    }

    // Builds every field a baoyang booking at shop 1001 sends, as the demo account; shengchan_time
    // and memo are sent present but empty. bookingUsesTheVoucher finds the phone sent here in the
    // saved record, although no list reply may contain a phone field.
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
    // Starts the one sandbox every slot shares, saving state to the temporary directory, with the
    // photo delay at 0 so a paid maintenance order gets its photos at once. m_base is taken once
    // here, and only photosWaitForTheDelay changes it, restoring it afterwards.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_sandbox.start({QStringLiteral("--state"), stateFile(), QStringLiteral("--photo-delay"), QStringLiteral("0")}));
        m_base = m_sandbox.baseUrl();
    }

    // Runs after the last slot, so theConsoleShowsNoToken can still read the output of the running
    // process.
    void cleanupTestCase() { m_sandbox.stop(); }

    // Each list gives the rows expected on pages 1, 2, and so on. The trailing 0 checks that a
    // page past the end is an empty list with code 0 rather than an error.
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
            // toInt(-1) makes a missing code read as -1, so an empty or unparsed reply fails here
            // instead of passing as 0.
            QCOMPARE(reply.value(QLatin1String("code")).toInt(-1), 0);
            QCOMPARE(reply.value(QLatin1String("data")).toArray().size(), pageSizes.at(page - 1));
        }
        // Re-reads page 1 and inspects its first row. For favourites it must be of kind baoyang,
        // with a logo URL under the sandbox's own base and a shop name.
        const QJsonObject first = call(action, {{QStringLiteral("token"), kDemoToken}, {QStringLiteral("p"), QStringLiteral("1")}})
                                      .value(QLatin1String("data")).toArray().first().toObject();
        QVERIFY(!first.contains(QLatin1String("phone")));
        if (action == QLatin1String("get_shop_fav")) {
            QCOMPARE(first.value(QLatin1String("type")).toString(), QStringLiteral("baoyang"));
            QVERIFY(first.value(QLatin1String("shop_logo")).toString().startsWith(m_sandbox.baseUrl()));
            QVERIFY(!first.value(QLatin1String("shop_name")).toString().isEmpty());
        }
        // A token of one space is refused with code 1 on both lists.
        QCOMPARE(call(action, {{QStringLiteral("token"), QStringLiteral(" ")}, {QStringLiteral("p"), QStringLiteral("1")}})
                     .value(QLatin1String("code")).toInt(), 1);
    }

    // The sample history of the demo account, per kind and page: in progress ("0") or done
    // ("1"), ten to a page, newest first.
    void orderListsPerKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("orderStatus");
        QTest::addColumn<QList<int>>("pageSizes");
        // These counts describe the sample data only. The slots that place orders run later, so no
        // new order exists yet when this runs.
        QTest::newRow("maintenance done") << "baoyang" << "1" << QList<int>{10, 1, 0};
        QTest::newRow("maintenance in progress") << "baoyang" << "0" << QList<int>{3};
        QTest::newRow("washing done") << "xiche" << "1" << QList<int>{3};
        QTest::newRow("washing in progress") << "xiche" << "0" << QList<int>{1};
        QTest::newRow("insurance in progress") << "baoxian" << "0" << QList<int>{6};
        QTest::newRow("insurance done or refused") << "baoxian" << "1" << QList<int>{2};
        QTest::newRow("emissions done") << "weiqi" << "1" << QList<int>{2};
        QTest::newRow("repairs done") << "weixiu" << "1" << QList<int>{2};
        QTest::newRow("repairs in progress") << "weixiu" << "0" << QList<int>{0};
    }

    void orderListsPerKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, orderStatus);
        QFETCH(QList<int>, pageSizes);
        // The list is newest first, so add_time_str must never rise from one row to the next. The
        // check compares strings and carries across page boundaries, and "9999" serves only as the
        // bound for the first row.
        QString previous = QStringLiteral("9999");
        for (int page = 1; page <= pageSizes.size(); ++page) {
            const QJsonArray orders = ordersPage(type, orderStatus, page);
            QCOMPARE(orders.size(), pageSizes.at(page - 1));
            for (const QJsonValue &value : orders) {
                const QJsonObject order = value.toObject();
                QCOMPARE(order.value(QLatin1String("type")).toString(), type);
                QVERIFY(!order.contains(QLatin1String("phone")));
                QVERIFY(order.value(QLatin1String("add_time_str")).toString() <= previous);
                previous = order.value(QLatin1String("add_time_str")).toString();
                // Every listed row carries a car with a non-empty plate, whatever its kind.
                QVERIFY(!order.value(QLatin1String("car_info")).toObject().value(QLatin1String("car_no")).toString().isEmpty());
            }
        }
    }

    // What each kind's rows are made of, and every insurance step on the demo account.
    void orderEntries()
    {
        // Relies on page 1 of done baoyang orders being unchanged since orderListsPerKind, so its
        // first row is a sample order. maintenanceLife later makes its own order the first row.
        const QJsonObject done = ordersPage(QStringLiteral("baoyang"), QStringLiteral("1"), 1).first().toObject();
        QCOMPARE(done.value(QLatin1String("baoyang_status")).toString(), QStringLiteral("8"));
        QCOMPARE(done.value(QLatin1String("baoyang_status_str")).toString(), QStringLiteral("已完成"));
        // The order_sn must end with the order id.
        QVERIFY(done.value(QLatin1String("order_sn")).toString().endsWith(done.value(QLatin1String("order_id")).toString()));
        const QJsonObject shop = done.value(QLatin1String("shop_info")).toObject();
        QVERIFY(!shop.value(QLatin1String("shop_name")).toString().isEmpty());
        QVERIFY(!shop.value(QLatin1String("shop_tel")).toString().isEmpty());

        const QJsonObject wash = ordersPage(QStringLiteral("xiche"), QStringLiteral("0"), 1).first().toObject();
        QCOMPARE(wash.value(QLatin1String("order_id")).toString(), QStringLiteral("5002"));
        QCOMPARE(wash.value(QLatin1String("xiche_status")).toString(), QStringLiteral("1"));
        QCOMPARE(wash.value(QLatin1String("shifu_price")).toString(), QStringLiteral("25.00"));
        QCOMPARE(wash.value(QLatin1String("xiche_info")).toObject().value(QLatin1String("xiche_name")).toString(),
                 QStringLiteral("标准洗车"));

        // The first pages of insurance orders hold 6 in-progress and 2 done rows. The set must
        // come out as exactly 1 to 8, so the eight rows carry eight distinct baoxian_status
        // values.
        QSet<int> steps;
        for (const QString &page : {QStringLiteral("0"), QStringLiteral("1")})
            for (const QJsonValue &order : ordersPage(QStringLiteral("baoxian"), page, 1)) {
                steps.insert(order.toObject().value(QLatin1String("baoxian_status")).toString().toInt());
                QVERIFY(!order.toObject().value(QLatin1String("gs_name")).toString().isEmpty());
            }
        QCOMPARE(steps, (QSet<int>{1, 2, 3, 4, 5, 6, 7, 8}));

        // The same list asked with a blank token is refused with code 1. The second account's
        // in-progress list is empty, so rows are filtered by the token's owner.
        QCOMPARE(call(QStringLiteral("get_user_orders_list"),
                      {{QStringLiteral("token"), QStringLiteral(" ")}, {QStringLiteral("type"), QStringLiteral("baoyang")},
                       {QStringLiteral("order_status"), QStringLiteral("0")}, {QStringLiteral("p"), QStringLiteral("1")}})
                     .value(QLatin1String("code")).toInt(), 1);
        QVERIFY(ordersPage(QStringLiteral("baoyang"), QStringLiteral("0"), 1, kSecondToken).isEmpty());
    }

    // An order's detail: a maintenance order with its car, package, voucher and shop as
    // objects of their own; an insurance order with its quotes; nobody sees another's order.
    void orderDetails()
    {
        // Sample order 5001 is at status 1 with no voucher, so djq_info is an empty object. It has
        // no licheng_pic, whereas maintenanceLife finds one at status 6.
        const QJsonObject baoyang = orderStep(QStringLiteral("get_user_orders_info"), QStringLiteral("5001"))
                                        .value(QLatin1String("data")).toObject();
        QCOMPARE(baoyang.value(QLatin1String("baoyang_status")).toString(), QStringLiteral("1"));
        QCOMPARE(baoyang.value(QLatin1String("jiyou_info")).toObject().value(QLatin1String("jiyou_price")).toString(),
                 QStringLiteral("258.00"));
        QCOMPARE(baoyang.value(QLatin1String("car_info")).toObject().value(QLatin1String("car_name")).toString(),
                 QStringLiteral("大众 朗逸1.5L 自动"));
        QCOMPARE(baoyang.value(QLatin1String("shop_info")).toObject().value(QLatin1String("shop_id")).toString(),
                 QStringLiteral("2001"));
        QVERIFY(baoyang.value(QLatin1String("djq_info")).toObject().isEmpty());
        QVERIFY(!baoyang.contains(QLatin1String("licheng_pic")));

        // Order 5003's detail repeats its quote list both at the top level and inside
        // order_goods_baoxian, and the two arrays must be equal element by element.
        const QJsonObject baoxian = orderStep(QStringLiteral("get_user_orders_info"), QStringLiteral("5003"))
                                        .value(QLatin1String("data")).toObject();
        const QJsonObject goods = baoxian.value(QLatin1String("order_goods_baoxian")).toObject();
        QCOMPARE(goods.value(QLatin1String("baoxian_status")).toString(), QStringLiteral("2"));
        QCOMPARE(goods.value(QLatin1String("shifu_price")).toString(), QStringLiteral("3560.50"));
        QCOMPARE(goods.value(QLatin1String("car_info")).toObject().value(QLatin1String("car_no")).toString(), QStringLiteral("鲁A12345"));
        QCOMPARE(goods.value(QLatin1String("baoxian_list")).toArray().size(), 3);
        QCOMPARE(baoxian.value(QLatin1String("baoxian_list")).toArray(), goods.value(QLatin1String("baoxian_list")).toArray());
        // Its covers read as the desk quotes new orders: the form's amounts ("100万", none for
        // the vehicle damage cover), and the damage cover's nine photos due.
        QStringList covers;
        for (const QJsonValue &quote : goods.value(QLatin1String("baoxian_list")).toArray())
            covers << quote.toObject().value(QLatin1String("name")).toString() + QLatin1Char(':')
                          + quote.toObject().value(QLatin1String("price")).toString();
        QCOMPARE(covers, (QStringList{"车辆损失险:", "第三者责任险:100万", "交强险+车船税:"}));
        // baoxian_pic_info takes the order id as baoxian_id rather than order_id.
        const QJsonObject photos = call(QStringLiteral("baoxian_pic_info"),
                                        {{QStringLiteral("token"), kDemoToken}, {QStringLiteral("baoxian_id"), QStringLiteral("5003")}});
        QCOMPARE(photos.value(QLatin1String("data")).toObject().value(QLatin1String("is_xian_clssx")).toInt(), 1);

        // Order 5001 asked with the second token gets code 1 and the same message that
        // repairComment gets for an id that is no order.
        const QJsonObject foreign = call(QStringLiteral("get_user_orders_info"),
                                         {{QStringLiteral("token"), kSecondToken}, {QStringLiteral("order_id"), QStringLiteral("5001")}});
        QCOMPARE(foreign.value(QLatin1String("code")).toInt(), 1);
        QCOMPARE(foreign.value(QLatin1String("msg")).toString(), QStringLiteral("订单不存在"));
    }

    // The sample orders' amounts agree with what the app shows beside them: a maintenance
    // order pays its package less its voucher, a wash order its wash item as the shop's page
    // prices it, and a quoted insurance order the sum of its quotes.
    void sampleOrdersAddUp_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("maintenance") << "baoyang";
        QTest::newRow("washing") << "xiche";
        QTest::newRow("insurance") << "baoxian";
    }
    void sampleOrdersAddUp()
    {
        QFETCH(QString, type);
        // Counts the orders actually compared, so a kind whose list came back empty cannot pass
        // vacuously.
        int checked = 0;
        for (const QJsonObject &order : allOrders(type)) {
            const QString id = order.value(QLatin1String("order_id")).toString();
            const QJsonObject detail = orderStep(QStringLiteral("get_user_orders_info"), id).value(QLatin1String("data")).toObject();
            // The paid amount is taken from the list row; for baoxian it is replaced below by the
            // figure in the detail's goods.
            qint64 paid = cents(order.value(QLatin1String("shifu_price")).toString());
            qint64 expected = -1;
            if (type == QLatin1String("baoyang")) {
                // An empty djq_price means no voucher and subtracts nothing. A 258.00 package with
                // a 30.00 voucher would give 25800 - 3000 = 22800 cents.
                const QString voucher = detail.value(QLatin1String("djq_info")).toObject().value(QLatin1String("djq_price")).toString();
                expected = cents(detail.value(QLatin1String("jiyou_info")).toObject().value(QLatin1String("jiyou_price")).toString())
                           - (voucher.isEmpty() ? 0 : cents(voucher));
            } else if (type == QLatin1String("xiche")) {
                // The expected price comes from the shop's own page, looked up by the order's
                // shop_id and xc_id. If the item is not offered there, expected stays -1 and the
                // check below fails.
                const QString shopId = order.value(QLatin1String("shop_info")).toObject().value(QLatin1String("shop_id")).toString();
                const QJsonObject shop = call(QStringLiteral("shop_index"), {{QStringLiteral("shop_id"), shopId},
                                                                             {QStringLiteral("type"), QStringLiteral("xiche")}});
                const QString item = order.value(QLatin1String("xiche_info")).toObject().value(QLatin1String("xc_id")).toString();
                for (const QJsonValue &offered : shop.value(QLatin1String("data")).toObject().value(QLatin1String("xiche_list")).toArray())
                    if (offered.toObject().value(QLatin1String("xc_id")).toString() == item)
                        expected = cents(offered.toObject().value(QLatin1String("xc_price")).toString());
            } else {
                // Quoted orders compare the goods' shifu_price with the sum of each quote's
                // baojia. For example, quotes of 3000.00, 500.50 and 60.00 make 300000 + 50050 +
                // 6000 = 356050 cents, matching 3560.50.
                const QJsonObject goods = detail.value(QLatin1String("order_goods_baoxian")).toObject();
                const QJsonArray quotes = goods.value(QLatin1String("baoxian_list")).toArray();
                if (quotes.isEmpty())
                    continue;   // not quoted yet
                paid = cents(goods.value(QLatin1String("shifu_price")).toString());
                expected = 0;
                for (const QJsonValue &quote : quotes)
                    expected += cents(quote.toObject().value(QLatin1String("baojia")).toString());
            }
            // paid >= 0 stops two unparsable amounts, both -1, from passing as equal.
            QVERIFY2(paid >= 0 && paid == expected,
                     qPrintable(QStringLiteral("order %1 pays %2 cents, its parts make %3").arg(id).arg(paid).arg(expected)));
            ++checked;
        }
        QVERIFY(checked > 0);
    }

    // The second server's voucher list is a bare array of the unused vouchers.
    void secondServerVouchers()
    {
        // The second server lives under /API2 on the same sandbox. It takes the token as username
        // along with a uuid, and answers with a bare JSON array instead of a code/data object.
        QNetworkRequest request = formRequest(m_sandbox.baseUrl() + QStringLiteral("/API2/baoyang_djq.php?method=get_djq_list"));
        const QJsonDocument reply = waitForJson(m_network.post(
            request, encode({{QStringLiteral("username"), kDemoToken}, {QStringLiteral("uuid"), QStringLiteral("u")}})));
        QVERIFY(reply.isArray());
        // Three vouchers are expected because this slot runs before any booking has used a
        // voucher.
        QCOMPARE(reply.array().size(), 3);
        QVERIFY(reply.array().first().toObject().contains(QLatin1String("expired_time")));
    }

    // The demo account is a VIP with vouchers, the largest proposed first; the second account
    // is neither.
    void bookingInformation()
    {
        // Both accounts send the same query, shop 1001 and package 302, so any difference in the
        // replies comes from the token alone.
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
        // The reply carries only the order id, so price, phone, date, voucher and state are
        // checked in the saved record. The record keeps the phone that lists and details never
        // show, and starts unpaid at status 1.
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

        // The identical booking now fails on the voucher alone. This shows voucher 503 was used up
        // by the first booking even though that order is still unpaid.
        const QJsonObject again = call(QStringLiteral("order_info_submit"), booking(QStringLiteral("2"), QStringLiteral("303"), QStringLiteral("503")));
        QCOMPARE(again.value(QLatin1String("code")).toInt(), 1);
        QCOMPARE(again.value(QLatin1String("msg")).toString(), QStringLiteral("代金券不可用"));

        // Another user's car is refused.
        QCOMPARE(call(QStringLiteral("order_info_submit"), booking(QStringLiteral("3"), QStringLiteral("303"), QStringLiteral("0")))
                     .value(QLatin1String("msg")).toString(), QStringLiteral("请选择您的车辆"));
    }

    // A VIP car's booking costs what the booking screen shows: the package less the voucher.
    void aVipCarsBookingIsPricedAsShown()
    {
        // Car 1 is the demo account's VIP car. The saved 228.00 is the 258.00 that order_info
        // showed for package 302, less voucher 502.
        const QJsonObject reply = call(QStringLiteral("order_info_submit"), booking(QStringLiteral("1"), QStringLiteral("302"), QStringLiteral("502")));
        QCOMPARE(reply.value(QLatin1String("code")).toInt(-1), 0);
        const QJsonObject order = savedOrder(reply.value(QLatin1String("data")).toObject().value(QLatin1String("order_id")).toString());
        QCOMPARE(order.value(QLatin1String("car_no")).toString(), QStringLiteral("鲁A12345"));
        QCOMPARE(order.value(QLatin1String("price")).toString(), QStringLiteral("228.00"));
    }

    // A membership is bought once: a VIP order for a car that is already a member is refused
    // with the reason, and no order is made.
    void aVipCarIsNotSoldVipAgain()
    {
        // Counts saved orders before and after, so the refusal must leave the orders table
        // untouched.
        const int before = int(savedOrders().size());
        const QJsonObject reply = call(QStringLiteral("order_info_submit"),
                                       {{QStringLiteral("token"), kDemoToken}, {QStringLiteral("type"), QStringLiteral("vip")}});
        QCOMPARE(reply.value(QLatin1String("code")).toInt(), 1);
        QCOMPARE(reply.value(QLatin1String("msg")).toString(), QStringLiteral("您的爱车已是VIP会员，无需重复购买"));
        QCOMPARE(int(savedOrders().size()), before);
    }

    // A wash order is in progress until it is paid, then done.
    void aPaidWashIsDone()
    {
        // A wash of item 401 at shop 1002 as the demo account; the reply's order id is the only
        // handle on the new order.
        const QString id = call(QStringLiteral("order_info_submit"),
                                {{QStringLiteral("token"), kDemoToken}, {QStringLiteral("type"), QStringLiteral("xiche")},
                                 {QStringLiteral("shop_id"), QStringLiteral("1002")}, {QStringLiteral("xc_id"), QStringLiteral("401")}})
                               .value(QLatin1String("data")).toObject().value(QLatin1String("order_id")).toString();
        QVERIFY(!id.isEmpty());
        // Searches only page 1 of the given status, which holds the new order because lists are
        // newest first.
        const auto listed = [&](const QString &orderStatus) {
            for (const QJsonValue &order : ordersPage(QStringLiteral("xiche"), orderStatus, 1))
                if (order.toObject().value(QLatin1String("order_id")).toString() == id)
                    return order.toObject();
            return QJsonObject();
        };
        QVERIFY(!listed(QStringLiteral("0")).isEmpty());
        QVERIFY(listed(QStringLiteral("1")).isEmpty());
        // Pays exactly the saved price, so total_fee agrees with the order. Afterwards the order
        // must have left the in-progress list and show xiche_status 3 in the done list.
        QVERIFY(pay(id, savedOrder(id).value(QLatin1String("price")).toString()));
        QVERIFY(listed(QStringLiteral("0")).isEmpty());
        QCOMPARE(listed(QStringLiteral("1")).value(QLatin1String("xiche_status")).toString(), QStringLiteral("3"));
    }

    // Every kind of order becomes an unpaid record of its owner, with its price and its car.
    void everyKindIsKept_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("token");
        QTest::addColumn<Form>("fields");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("car");
        // vip is bought with the second token because the demo car is already VIP. weiqi's 66.5
        // must be saved as 66.50. The xiche request sends no price, so 45.00 comes from item 402.
        QTest::newRow("vip") << "vip" << kSecondToken << Form{} << "299.00" << "鲁C2M618";
        QTest::newRow("weiqi") << "weiqi" << kDemoToken << Form{{"shop_id", "1005"}, {"pay_price", "66.5"}} << "66.50" << "鲁A12345";
        QTest::newRow("xiche") << "xiche" << kDemoToken << Form{{"shop_id", "1002"}, {"xc_id", "402"}} << "45.00" << "鲁A12345";
        QTest::newRow("weixiu") << "weixiu" << kDemoToken << Form{{"shop_id", "1003"}, {"pay_price", "88.80"}} << "88.80" << "鲁A12345";
    }

    void everyKindIsKept()
    {
        QFETCH(QString, type);
        QFETCH(QString, token);
        QFETCH(Form, fields);
        QFETCH(QString, price);
        QFETCH(QString, car);
        const Form params = Form{{QStringLiteral("token"), token}, {QStringLiteral("type"), type}} + fields;
        QJsonObject reply;
        if (type == QLatin1String("weixiu")) {
            // weixiu needs a bill photo, so it is posted as multipart form data: each field
            // becomes its own part, plus a JPEG part named weixiu_info_pic. The other kinds use
            // the plain form through call().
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
            // A small generated grey image gives a known size to compare with what the sandbox
            // stores.
            QImage photo(20, 20, QImage::Format_RGB32);
            photo.fill(Qt::gray);
            photo.save(&buffer, "JPEG", 70);
            QHttpPart file;
            file.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"weixiu_info_pic\"; filename=\"weixiu_info_pic.jpg\""));
            file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/jpeg"));
            file.setBody(jpeg);
            multipart->append(file);
            // No content type is set here: QNetworkAccessManager takes it, with the boundary, from
            // the multipart.
            QNetworkReply *sent = m_network.post(
                QNetworkRequest(QUrl(m_sandbox.baseUrl() + QStringLiteral("/index.php/App/Api/order_info_submit.html"))), multipart);
            // Parenting the multipart to the reply deletes it together with the reply, which
            // waitForJson owns and deletes.
            multipart->setParent(sent);
            reply = waitForJson(sent).object();
        } else {
            reply = call(QStringLiteral("order_info_submit"), params);
        }
        QCOMPARE(reply.value(QLatin1String("code")).toInt(-1), 0);
        const QJsonObject data = reply.value(QLatin1String("data")).toObject();
        // For weiqi the data object carries its own code and message besides the order id, so both
        // levels are checked.
        if (type == QLatin1String("weiqi")) {
            QCOMPARE(data.value(QLatin1String("code")).toInt(-1), 0);
            QCOMPARE(data.value(QLatin1String("msg")).toString(), QStringLiteral("下单成功"));
        }
        const QJsonObject order = savedOrder(data.value(QLatin1String("order_id")).toString());
        QCOMPARE(order.value(QLatin1String("type")).toString(), type);
        QCOMPARE(order.value(QLatin1String("price")).toString(), price);
        QCOMPARE(order.value(QLatin1String("car_no")).toString(), car);
        QCOMPARE(order.value(QLatin1String("status")).toInt(), 1);
        QCOMPARE(order.value(QLatin1String("paid")).toBool(), false);
        // created must parse as an ISO date-time.
        QVERIFY(QDateTime::fromString(order.value(QLatin1String("created")).toString(), Qt::ISODate).isValid());
        if (type == QLatin1String("weixiu")) {
            // The bill photo is kept as uploaded.
            QJsonObject kept;
            // Rows are matched by comparing order_id as JSON values, so the types must match as
            // well as the text. The stored jpeg is base64 and must still decode as a 20×20 JPEG.
            for (const QJsonValue &photo : savedTable(QStringLiteral("bill_photos")))
                if (photo.toObject().value(QLatin1String("order_id")) == order.value(QLatin1String("order_id")))
                    kept = photo.toObject();
            QCOMPARE(kept.value(QLatin1String("width")).toInt(), 20);
            QImage photo;
            QVERIFY(photo.loadFromData(QByteArray::fromBase64(kept.value(QLatin1String("jpeg")).toString().toLatin1()), "JPEG"));
            QCOMPARE(photo.size(), QSize(20, 20));
        }
    }

    // A maintenance order's life: placed, paid, the shop's two photos (at once in this suite),
    // confirmed, commented; each step only in its turn.
    void maintenanceLife()
    {
        const QString id = placeMaintenance();
        QVERIFY(!id.isEmpty());
        // Confirming before payment is refused with code 1.
        QCOMPARE(orderStep(QStringLiteral("confirm_pic"), id).value(QLatin1String("code")).toInt(), 1);
        QVERIFY(pay(id, QStringLiteral("168.00")));

        // With photo delay 0 the paid order is already at status 6. Both photo URLs must lie under
        // /static/orders/, and each must download and decode as an image.
        const QJsonObject photos = orderStep(QStringLiteral("get_user_orders_info"), id).value(QLatin1String("data")).toObject();
        QCOMPARE(photos.value(QLatin1String("baoyang_status")).toString(), QStringLiteral("6"));
        for (const char *key : {"licheng_pic", "wuliao_pic"}) {
            const QString url = photos.value(QLatin1String(key)).toString();
            QVERIFY2(url.startsWith(m_sandbox.baseUrl() + QStringLiteral("/static/orders/")), qPrintable(url));
            std::unique_ptr<QNetworkReply> picture(m_network.get(QNetworkRequest(QUrl(url))));
            QVERIFY(QTest::qWaitFor([&] { return picture->isFinished(); }, 60000));
            QVERIFY(!QImage::fromData(picture->readAll()).isNull());
        }
        // A comment sent before confirmation is refused, so the step order is pay, photos,
        // confirm, then comment.
        QCOMPARE(orderStep(QStringLiteral("baoyang_pinglun"), id, {{"pinglun", "好"}, {"pinglun_star", "5"}})
                     .value(QLatin1String("code")).toInt(), 1);

        // The first confirmation succeeds and a second one is refused, leaving baoyang_status 7 in
        // the saved record.
        QCOMPARE(orderStep(QStringLiteral("confirm_pic"), id).value(QLatin1String("code")).toInt(-1), 0);
        QCOMPARE(orderStep(QStringLiteral("confirm_pic"), id).value(QLatin1String("code")).toInt(), 1);
        QCOMPARE(savedOrder(id).value(QLatin1String("baoyang_status")).toInt(), 7);

        // A star of 6 is refused with its message, while an empty comment text with 4 stars is
        // accepted.
        QCOMPARE(orderStep(QStringLiteral("baoyang_pinglun"), id, {{"pinglun", "好"}, {"pinglun_star", "6"}})
                     .value(QLatin1String("msg")).toString(), QStringLiteral("请选择评分"));
        QCOMPARE(orderStep(QStringLiteral("baoyang_pinglun"), id, {{"pinglun", QString()}, {"pinglun_star", "4"}})
                     .value(QLatin1String("code")).toInt(-1), 0);
        // After the comment the order is at baoyang_status 8 with overall status 3. As the newest
        // done baoyang order, it now heads page 1.
        const QJsonObject order = savedOrder(id);
        QCOMPARE(order.value(QLatin1String("baoyang_status")).toInt(), 8);
        QCOMPARE(order.value(QLatin1String("status")).toInt(), 3);
        QCOMPARE(order.value(QLatin1String("pinglun_star")).toInt(), 4);
        QCOMPARE(ordersPage(QStringLiteral("baoyang"), QStringLiteral("1"), 1).first().toObject()
                     .value(QLatin1String("order_id")).toString(), id);
    }

    // A paid repair takes one comment under its own order id.
    void repairComment()
    {
        // The same baoyang_pinglun action takes the repair's comment, and a second comment on the
        // same id is refused with its own message.
        const QString uncommented = QStringLiteral("5037");   // the sample repair without a comment
        const Form comment{{"pinglun", "修得很好"}, {"pinglun_star", "5"}};
        QCOMPARE(orderStep(QStringLiteral("baoyang_pinglun"), uncommented, comment).value(QLatin1String("code")).toInt(-1), 0);
        QCOMPARE(orderStep(QStringLiteral("baoyang_pinglun"), uncommented, comment).value(QLatin1String("msg")).toString(),
                 QStringLiteral("该订单已评论"));
        // The shop's id is no order.
        QCOMPARE(orderStep(QStringLiteral("baoyang_pinglun"), QStringLiteral("2007"), comment).value(QLatin1String("msg")).toString(),
                 QStringLiteral("订单不存在"));
    }

    // Until the photo delay has passed, a paid order waits for the shop.
    void photosWaitForTheDelay()
    {
        // A second sandbox, started with an hour's photo delay and without --state. m_base is
        // pointed at it so that placeMaintenance, pay and orderStep all go there.
        SandboxProcess slow;
        QVERIFY(slow.start({QStringLiteral("--photo-delay"), QStringLiteral("3600")}));
        const QString suiteSandbox = m_base;
        m_base = slow.baseUrl();
        const QString id = placeMaintenance();
        QVERIFY(pay(id, QStringLiteral("168.00")));
        const QJsonObject order = orderStep(QStringLiteral("get_user_orders_info"), id).value(QLatin1String("data")).toObject();
        // m_base is restored before the comparisons, so a failing QCOMPARE, which returns from the
        // slot, still leaves later slots on the suite's sandbox.
        m_base = suiteSandbox;
        // Although paid, the order waits at status 2 with no photo URL.
        QCOMPARE(order.value(QLatin1String("baoyang_status")).toString(), QStringLiteral("2"));
        QVERIFY(!order.contains(QLatin1String("licheng_pic")));
    }

    void refusedKinds_data()
    {
        // The weixiu row is sent as a plain form, so it carries no photo. Shop 1003, which takes a
        // weixiu order in everyKindIsKept, is used here for a wash it does not offer.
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
        // Each refused request must get code 1 with a non-empty message and add no row to the
        // saved orders.
        const int before = int(savedOrders().size());
        const QJsonObject reply = call(QStringLiteral("order_info_submit"), params);
        QCOMPARE(reply.value(QLatin1String("code")).toInt(), 1);
        QVERIFY(!reply.value(QLatin1String("msg")).toString().isEmpty());
        QCOMPARE(int(savedOrders().size()), before);
    }

    // Every request of this suite carried a login token (as "token", or as "username" to the
    // second server): the console shows none of them, as it shows no password.
    void theConsoleShowsNoToken()
    {
        // Reads everything the sandbox printed since initTestCase. The tokens must appear masked
        // as token=*** and username=***, the latter from secondServerVouchers, and never in clear.
        const QString out = m_sandbox.output();
        QVERIFY(out.contains(QStringLiteral("token=***")));
        QVERIFY(out.contains(QStringLiteral("username=***")));
        QVERIFY(!out.contains(kDemoToken));
        QVERIFY(!out.contains(kSecondToken));
    }
};

// QTEST_MAIN supplies main, creating the application object the network manager's event loop needs
// and running the private slots in declaration order, which the shared sandbox state relies on.
QTEST_MAIN(TestSandboxOrders)
#include "tst_orders.moc"
