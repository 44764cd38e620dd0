/*
 * Tests of OrderSubmit, driven through a full app harness. For each test, init builds a new
 * harness with a stored token, pushes an order screen holding one button through LoginGate, and
 * waits until that screen is on top. placeOnTap rewires the button so that a tap calls
 * OrderSubmit::submit with the order, the button and an optional continuation. Each test then
 * clicks and checks what the scripted server recorded, which alert or screen appeared, what the
 * continuation received and whether the button is enabled. Orders are built through MakeOrder so
 * that the factory runs inside the test, after init has stored the token.
 */
#include "support/AppHarness.h"
#include "support/ReplyCodes.h"
#include "support/RequestProbe.h"

#include "booking/OrderSubmit.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/ViewController.h"
#include "shell/LoginGate.h"
#include "shell/ReplyTip.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// An order is made in the test itself, once the session holds the token.
using MakeOrder = std::function<OrderSubmit::Order()>;
// These declarations let QTest::addColumn and QFETCH carry the factory and the enum as data
// columns.
Q_DECLARE_METATYPE(MakeOrder)
Q_DECLARE_METATYPE(OrderSubmit::Variant)

// Placing orders: the keys of each kind on the wire, the orders that are not sent, the three
// reply shapes and what each leads to, and the order button held from the tap to the reply.
class TestOrderSubmit : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // init stores this value under "username", and every expected pair list in keysOnTheWire is
    // built as "token=" followed by it, so changing it changes the expected wire data.
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");
    // Created anew in every init; the button is a child of this screen, so the screen owns it.
    ViewController *m_screen = nullptr;
    QPushButton *m_button = nullptr;

    // A solid 40x30 image; repairOrderCarriesThePhoto checks that the JPEG part decodes back to
    // exactly 40x30, so a change of size here must also change that check.
    static QImage billPhoto()
    {
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        return photo;
    }

    // A complete booking with no voucher set, which is why the expected pairs carry "djq_id=0".
    // The memo has non-ASCII text, a space and an ampersand, so its expected wire value is the
    // percent-encoded form.
    static OrderSubmit::Booking booking()
    {
        OrderSubmit::Booking form;
        form.shopId = QStringLiteral("1001");
        form.carId = QStringLiteral("7");
        form.jiyouId = QStringLiteral("302");
        form.phone = QStringLiteral("13800000000");
        form.bookingDay = QStringLiteral("2027-05-01");
        form.mileage = QStringLiteral("12000");
        form.productionDay = QStringLiteral("2019-03-15");
        form.memo = QStringLiteral("换机油 & 滤芯");
        return form;
    }

    // Returns the objectName when one is set and the meta-object class name otherwise, so a row's
    // "opens" value matches a screen named either way.
    static QString nameOf(const ViewController *screen)
    {
        return screen->objectName().isEmpty() ? QString::fromLatin1(screen->metaObject()->className())
                                              : screen->objectName();
    }

    // Taps the order button of a screen that sends `order`.
    void placeOnTap(const OrderSubmit::Order &order, OrderSubmit::Continuation onOrder = nullptr)
    {
        // Drops any earlier connection first; without this, a second placeOnTap in one test would
        // make a single click submit two orders.
        QObject::disconnect(m_button, &QPushButton::clicked, nullptr, nullptr);
        // The screen is the context object, so the connection ends when the screen is destroyed;
        // the order is captured by value and outlives the caller's copy.
        connect(m_button, &QPushButton::clicked, m_screen,
                [this, order, onOrder] { OrderSubmit::submit(m_screen, m_button, order, onOrder); });
    }

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        // Both defaults are written before launch(), so the launched app already holds the token
        // that the wire rows expect.
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->launch();
        m_app->tabBar()->setSelectedIndex(2);
        // The screen is made by hand rather than by the app, which keeps the submit call as the
        // only behaviour under test.
        m_screen = new ViewController;
        m_screen->setObjectName(QStringLiteral("orderScreen"));
        m_button = new QPushButton(QStringLiteral("提交订单"), m_screen);
        m_button->setObjectName(QStringLiteral("tiJiaoButton"));
        (new QVBoxLayout(m_screen))->addWidget(m_button);
        // After this push the navigation stack holds two screens; replies relies on that count to
        // show that nothing new was opened.
        LoginGate::push(m_app->topScreen(), m_screen);
        // The test waits until the button is shown, so later clicks reach a visible widget on the
        // top screen.
        QVERIFY(AppHarness::waitFor([this] { return m_app->topScreen() == m_screen && m_button->isVisible(); }));
    }

    // Destroying the harness between rows means that alerts, pushed screens and recorded requests
    // never carry over to the next row.
    void cleanup() { m_app.reset(); }

    void keysOnTheWire_data()
    {
        QTest::addColumn<MakeOrder>("order");
        QTest::addColumn<QList<QByteArray>>("pairs");
        const QByteArray token = "token=" + m_token.toLatin1();

        // The expected lists are in ascending key order, and rawPairs is compared as an ordered
        // list, so any change in key order fails these rows. A vip order sends only the token and
        // its type.
        QTest::newRow("vip") << MakeOrder(OrderSubmit::vip) << QList<QByteArray>{token, "type=vip"};
        // The weiqi price goes out exactly as typed ("66.5" stays "66.5"), unlike the weixiu
        // price, which is reformatted to two decimals.
        QTest::newRow("weiqi, price as typed")
            << MakeOrder([] { return OrderSubmit::weiqi(QStringLiteral("1005"), QStringLiteral("66.5")); })
            << QList<QByteArray>{"pay_price=66.5", "shop_id=1005", token, "type=weiqi"};
        // The xiche price is checked before sending (the rows with no price and price 0 send
        // nothing), yet it is not one of the pairs on the wire.
        QTest::newRow("xiche") << MakeOrder([] { return OrderSubmit::xiche(QStringLiteral("1002"), QStringLiteral("401"), QStringLiteral("25.00")); })
                               << QList<QByteArray>{"shop_id=1002", token, "type=xiche", "xc_id=401"};

        // Index 2 is "djq_id=0"; the voucher rows below replace that one entry so the list stays
        // in key order.
        const QList<QByteArray> bookingPairs{
            "car_id=7", "chezhu_tel=13800000000", "djq_id=0", "jiyou_id=302",
            "memo=%E6%8D%A2%E6%9C%BA%E6%B2%B9%20%26%20%E6%BB%A4%E8%8A%AF", "shengchan_time=2019-03-15",
            "shop_id=1001", token, "type=baoyang", "xingshi_licheng=12000", "yuyue_time=2027-05-01"};
        QTest::newRow("baoyang without a voucher") << MakeOrder([] { return OrderSubmit::baoyang(booking()); })
                                                   << bookingPairs;

        // The voucher's id as the server gave it, number or text.
        for (const auto &[name, id] : {std::pair{"baoyang, voucher id as text", QJsonValue(QStringLiteral("503"))},
                                       std::pair{"baoyang, voucher id as number", QJsonValue(503)}}) {
            // Each row copies the base form, so setting the voucher here never leaks into the
            // other rows.
            OrderSubmit::Booking form = booking();
            form.voucherId = id;
            QList<QByteArray> pairs = bookingPairs;
            // A voucher id given as the text "503" and one given as the number 503 must both
            // become "djq_id=503".
            pairs.replace(2, "djq_id=503");
            QTest::newRow(name) << MakeOrder([form] { return OrderSubmit::baoyang(form); }) << pairs;
        }

        // Fields the user left empty go as empty texts.
        OrderSubmit::Booking sparse = booking();
        // Cleared fields are still sent, as keys with empty values, rather than being left out.
        sparse.phone.clear();
        sparse.bookingDay.clear();
        sparse.mileage.clear();
        sparse.productionDay.clear();
        sparse.memo.clear();
        QTest::newRow("baoyang, optional fields empty")
            << MakeOrder([sparse] { return OrderSubmit::baoyang(sparse); })
            << QList<QByteArray>{"car_id=7", "chezhu_tel=", "djq_id=0", "jiyou_id=302", "memo=", "shengchan_time=",
                                 "shop_id=1001", token, "type=baoyang", "xingshi_licheng=", "yuyue_time="};
    }

    void keysOnTheWire()
    {
        QFETCH(MakeOrder, order);
        QFETCH(QList<QByteArray>, pairs);
        // The factory runs here, inside the test, after init has stored the token.
        placeOnTap(order());
        m_app->click(m_button);
        // The test waits for the request before reading it with last(), because the click only
        // starts the upload.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit.html")));
        const RecordedRequest request = m_app->server().last(QStringLiteral("order_info_submit.html"));
        // Besides the pairs, the exact API path and the urlencoded content type are both fixed.
        QCOMPARE(request.path, QByteArray("/index.php/App/Api/order_info_submit.html"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.rawPairs(), pairs);
    }

    // The repair order goes as multipart: the texts in key order, then the bill photo.
    void repairOrderCarriesThePhoto()
    {
        // The price " 88.8 " has spaces around it and is sent as "88.80", so the weixiu price is
        // trimmed and given two decimals.
        placeOnTap(OrderSubmit::weixiu(QStringLiteral("1003"), QStringLiteral(" 88.8 "), billPhoto()));
        m_app->click(m_button);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit.html")));
        const RecordedRequest request = m_app->server().last(QStringLiteral("order_info_submit.html"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));

        // The text parts come in key order, with the photo part last.
        QCOMPARE(request.partNames(), (QStringList{"pay_price", "shop_id", "token", "type", "weixiu_info_pic"}));
        QVERIFY(request.body.contains("name=\"pay_price\"\r\n\r\n88.80\r\n"));
        QVERIFY(request.body.contains("name=\"type\"\r\n\r\nweixiu\r\n"));

        // The photo part is looked up by its file name; an unchanged 40x30 size shows that it was
        // sent unscaled.
        const QImage sent = request.jpegPart("weixiu_info_pic.jpg");
        QVERIFY(!sent.isNull());
        QCOMPARE(sent.size(), QSize(40, 30));
    }

    // Orders that lack what they need send nothing; only the booking says what is missing.
    void incompleteOrdersAreNotSent_data()
    {
        QTest::addColumn<MakeOrder>("order");
        QTest::addColumn<QString>("message");

        // An empty message column means no alert is expected: of all these rows, only the booking
        // rows explain what is missing.
        QTest::newRow("weiqi, empty price") << MakeOrder([=] { return OrderSubmit::weiqi(QStringLiteral("1005"), QString()); }) << QString();
        QTest::newRow("weiqi, price 0") << MakeOrder([=] { return OrderSubmit::weiqi(QStringLiteral("1005"), QStringLiteral("0")); }) << QString();
        QTest::newRow("weiqi, price not a number") << MakeOrder([=] { return OrderSubmit::weiqi(QStringLiteral("1005"), QStringLiteral("abc")); }) << QString();
        QTest::newRow("xiche, price 0") << MakeOrder([=] { return OrderSubmit::xiche(QStringLiteral("1002"), QStringLiteral("401"), QStringLiteral("0.00")); }) << QString();
        QTest::newRow("xiche, no price") << MakeOrder([=] { return OrderSubmit::xiche(QStringLiteral("1002"), QStringLiteral("401"), QString()); }) << QString();
        QTest::newRow("weixiu, no photo") << MakeOrder([=] { return OrderSubmit::weixiu(QStringLiteral("1003"), QStringLiteral("88"), QImage()); }) << QString();
        QTest::newRow("weixiu, price 0") << MakeOrder([=] { return OrderSubmit::weixiu(QStringLiteral("1003"), QStringLiteral("0"), billPhoto()); }) << QString();
        QTest::newRow("weixiu, price not a number") << MakeOrder([=] { return OrderSubmit::weixiu(QStringLiteral("1003"), QStringLiteral("abc"), billPhoto()); }) << QString();
        // A typed price is never rounded: a third decimal is no price (not 88.89, not 88.88).
        QTest::newRow("weiqi, a third decimal") << MakeOrder([=] { return OrderSubmit::weiqi(QStringLiteral("1005"), QStringLiteral("88.885")); }) << QString();
        // A value of 88.885 is refused for weixiu too; it is not rounded to 88.89 or 88.88 and
        // then sent.
        QTest::newRow("weixiu, a third decimal") << MakeOrder([=] { return OrderSubmit::weixiu(QStringLiteral("1003"), QStringLiteral("88.885"), billPhoto()); }) << QString();

        OrderSubmit::Booking noShop = booking();
        noShop.shopId.clear();
        // When only the shop is missing, the message names only the shop.
        QTest::newRow("baoyang, no shop") << MakeOrder([=] { return OrderSubmit::baoyang(noShop); }) << QStringLiteral("缺少商铺信息，请返回重新选择");
        OrderSubmit::Booking nothing = booking();
        nothing.shopId.clear();
        // A car id that is just a space counts as missing, so this message names shop, car and
        // package in that order.
        nothing.carId = QStringLiteral(" ");
        nothing.jiyouId.clear();
        QTest::newRow("baoyang, no shop, car or package")
            << MakeOrder([=] { return OrderSubmit::baoyang(nothing); }) << QStringLiteral("缺少商铺、车辆、保养套餐信息，请返回重新选择");
    }

    void incompleteOrdersAreNotSent()
    {
        QFETCH(MakeOrder, order);
        QFETCH(QString, message);
        placeOnTap(order());
        m_app->click(m_button);
        // Both checks are needed: pendingRequests shows that nothing is in flight just after the
        // click, and the count at the end shows that nothing arrived later.
        QCOMPARE(pendingRequests(QStringLiteral("order_info_submit")), 0);
        // Nothing was sent, so the button must not be left disabled waiting for a reply.
        QVERIFY(m_button->isEnabled());
        if (message.isEmpty()) {
            QVERIFY(!m_app->alert());
        } else {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), message);
        }
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
    }

    // Each reply shape: what counts as placed, where a placed order leads, and what a refused
    // one shows.
    void replies_data()
    {
        QTest::addColumn<OrderSubmit::Variant>("variant");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("opens");      // the screen pushed, or empty
        // Rows that place an order fill opens, orderId or both; replies treats either one as the
        // sign that the order was placed.
        QTest::addColumn<QString>("orderId");    // handed on, or empty
        QTest::addColumn<QString>("alertTitle");
        // A null value means no alert. The title column uses a null QString where an alert is
        // shown without a title.
        QTest::addColumn<QString>("alertMessage"); // null: no alert

        using V = OrderSubmit::Variant;
        const QString none;
        QTest::newRow("vip placed") << V::Vip << QByteArray(R"({"code":0,"msg":"","data":{"order_id":"100007"}})")
                                    << "PayFixVC" << "100007" << none << none;
        // The code may be a number or the text "0", and a numeric order_id is handed on as the
        // text "100007".
        QTest::newRow("vip, numeric id") << V::Vip << QByteArray(R"({"code":"0","data":{"order_id":100007}})")
                                         << "PayFixVC" << "100007" << none << none;
        const QString malformed = ReplyTip::malformedMessage();
        QTest::newRow("vip refused") << V::Vip << QByteArray(R"({"code":1,"msg":"请先添加车辆","data":""})")
                                     << none << none << QString() << QStringLiteral("请先添加车辆");
        // Code 0 alone is not enough: without an order id the reply counts as malformed.
        QTest::newRow("vip, code 0 without an id") << V::Vip << QByteArray(R"({"code":0,"data":{}})")
                                                   << none << none << QString() << malformed;
        QTest::newRow("vip, not JSON") << V::Vip << QByteArray("<html>") << none << none << QString() << malformed;
        // A missing code is never success, even with a success message and an id.
        QTest::newRow("vip, no code is no order")
            << V::Vip << QByteArray(R"({"msg":"下单成功","data":{"order_id":"5001"}})") << none << none << QString()
            << malformed;
        QTest::newRow("vip, code 0 and a success message without an id")
            << V::Vip << QByteArray(R"({"code":0,"msg":"下单成功","data":{}})") << none << none << QString() << malformed;

        QTest::newRow("weixiu placed") << V::Weixiu << QByteArray(R"({"code":0,"data":{"order_id":"100008"}})")
                                       << "PayFixVC" << "100008" << none << none;
        // Any weixiu refusal shows the fixed message "上传失败", not the server's msg, even when the
        // data holds an order id.
        QTest::newRow("weixiu refused") << V::Weixiu << QByteArray(R"({"code":"1","msg":"x","data":{"order_id":"9"}})")
                                        << none << none << QString() << QStringLiteral("上传失败");
        QTest::newRow("weixiu, no code is no order")
            << V::Weixiu << QByteArray(R"({"msg":"下单成功","data":{"order_id":"5001"}})") << none << none << QString()
            << QStringLiteral("上传失败");
        QTest::newRow("weixiu, not JSON") << V::Weixiu << QByteArray("") << none << none << QString() << QStringLiteral("上传失败");

        // A placed weiqi order opens no screen but still hands its id to the continuation.
        QTest::newRow("weiqi placed") << V::Weiqi
                                      << QByteArray(R"({"code":0,"data":{"code":0,"msg":"下单成功","order_id":"100009"}})")
                                      << none << "100009" << none << none;
        QTest::newRow("weiqi refused inside data")
            << V::Weiqi << QByteArray(R"({"code":0,"msg":"","data":{"code":2,"msg":"金额有误"}})")
            << none << none << QString() << QStringLiteral("金额有误");
        // When data has no code of its own, the envelope's code decides.
        QTest::newRow("weiqi, no inner code: the envelope's 0 places it")
            << V::Weiqi << QByteArray(R"({"code":0,"data":{"msg":"下单成功","order_id":"7001"}})")
            << none << "7001" << none << none;
        QTest::newRow("weiqi, no inner code and a refusing envelope")
            << V::Weiqi << QByteArray(R"({"code":1,"msg":"请先登录","data":{"order_id":"7001"}})")
            << none << none << QString() << QStringLiteral("请先登录");
        QTest::newRow("weiqi, no code anywhere")
            << V::Weiqi << QByteArray(R"({"msg":"下单成功","data":{"msg":"下单成功","order_id":"7001"}})")
            << none << none << QString() << ReplyTip::malformedMessage();
        // When data has a code, that code decides; here "x" is not 0, so the inner msg is shown
        // even though the envelope's code is 0.
        QTest::newRow("weiqi, the inner code decides")
            << V::Weiqi << QByteArray(R"({"code":0,"data":{"code":"x","msg":"金额有误","order_id":"7001"}})")
            << none << none << QString() << QStringLiteral("金额有误");
        QTest::newRow("weiqi, taken without an order id")
            << V::Weiqi << QByteArray(R"({"code":0,"data":{"code":0,"msg":"下单成功"}})")
            << none << none << QString() << ReplyTip::malformedMessage();

        // Placed, because opens is set, yet with no orderId; the continuation must therefore be
        // called once, with an empty id.
        QTest::newRow("xiche placed") << V::Xiche << QByteArray(R"({"code":0,"msg":"下单成功","data":{"order_id":"1"}})")
                                      << "WashList" << none << none << none;
        // Only the xiche refusals carry a title, "提示".
        QTest::newRow("xiche refused") << V::Xiche << QByteArray(R"({"code":1,"msg":"该项目已下架"})")
                                       << none << none << QStringLiteral("提示") << QStringLiteral("该项目已下架");
        QTest::newRow("xiche, code 0 with another message is placed")
            << V::Xiche << QByteArray(R"({"code":"0","msg":"ok"})") << "WashList" << none << none << none;
        // With no code, the exact success message alone counts as placed.
        QTest::newRow("xiche, no code but placed by its message")
            << V::Xiche << QByteArray(R"({"msg":"下单成功"})") << "WashList" << none << none << none;
        // A code other than 0 refuses the order, even when the msg reads as success.
        QTest::newRow("xiche, a refusal that reads like success")
            << V::Xiche << QByteArray(R"({"code":2,"msg":"下单成功"})") << none << none << QStringLiteral("提示")
            << QStringLiteral("下单成功");
        QTest::newRow("xiche, no code and another message")
            << V::Xiche << QByteArray(R"({"msg":"库存不足"})") << none << none << QStringLiteral("提示")
            << QStringLiteral("库存不足");
        // A xiche reply that is not JSON is dropped silently: no alert, no new screen and no
        // handoff.
        QTest::newRow("xiche, not JSON is ignored") << V::Xiche << QByteArray("oops") << none << none << none << none;

        QTest::newRow("baoyang placed") << V::Baoyang << QByteArray(R"({"code":0,"msg":"下单成功","data":""})")
                                        << "BaoYangListViewController" << none << none << none;
        QTest::newRow("baoyang refused") << V::Baoyang << QByteArray(R"({"code":1,"msg":"请选择预约时间"})")
                                         << none << none << QString() << QStringLiteral("请选择预约时间");
        // A baoyang order needs code 0 and the exact success message; a trailing space makes it a
        // refusal, and the msg is shown as received.
        QTest::newRow("baoyang, a near miss is refused")
            << V::Baoyang << QByteArray(R"({"code":0,"msg":"下单成功 "})") << none << none << QString()
            << QStringLiteral("下单成功 ");
        // A reply without a message still says something rather than showing an empty alert.
        QTest::newRow("baoyang, not JSON") << V::Baoyang << QByteArray("[]") << none << none << QString() << malformed;
    }

    void replies()
    {
        QFETCH(OrderSubmit::Variant, variant);
        QFETCH(QByteArray, reply);
        QFETCH(QString, opens);
        QFETCH(QString, orderId);
        QFETCH(QString, alertTitle);
        QFETCH(QString, alertMessage);

        // Each branch builds a valid order, with a non-zero price and a photo where needed, so
        // that the reply handling is the only thing being tested.
        OrderSubmit::Order order;
        switch (variant) {
        case OrderSubmit::Variant::Vip: order = OrderSubmit::vip(); break;
        case OrderSubmit::Variant::Weiqi: order = OrderSubmit::weiqi(QStringLiteral("1005"), QStringLiteral("50")); break;
        case OrderSubmit::Variant::Xiche: order = OrderSubmit::xiche(QStringLiteral("1002"), QStringLiteral("401"), QStringLiteral("25")); break;
        case OrderSubmit::Variant::Baoyang: order = OrderSubmit::baoyang(booking()); break;
        case OrderSubmit::Variant::Weixiu: order = OrderSubmit::weixiu(QStringLiteral("1003"), QStringLiteral("10"), billPhoto()); break;
        }
        // The reply is scripted before the click, so the first request already gets it.
        m_app->server().respond(QStringLiteral("order_info_submit"), ScriptedResponse::json(reply));
        QStringList handedOn;
        // Ids are collected by reference into handedOn, which outlives the wait below.
        placeOnTap(order, [&handedOn](const QString &id) { handedOn << id; });

        // The counter is made before the click, so that it records this request's finished reply.
        FinishedReplies finished;
        m_app->click(m_button);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("order_info_submit")) == 1; }));
        // Once the reply has finished, the test lets queued events run so that pushes, alerts and
        // the continuation have all taken place before the checks.
        QCoreApplication::processEvents();

        // Every placed order goes on to the caller, with its id where the reply has one.
        const bool placed = !opens.isEmpty() || !orderId.isEmpty();
        QCOMPARE(handedOn, placed ? QStringList{orderId} : QStringList());
        if (opens.isEmpty()) {
            // Two screens still means that nothing was pushed on top of the order screen.
            QCOMPARE(m_app->navigation()->viewControllers().size(), 2);
        } else {
            QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != m_screen; }));
            QCOMPARE(nameOf(m_app->topScreen()), opens);
            // Only the Vip and Weixiu screens receive the id as "orderid"; for the other kinds the
            // property is expected to be empty.
            QCOMPARE(m_app->topScreen()->property("orderid").toString(), variant == OrderSubmit::Variant::Vip
                                                                                 || variant == OrderSubmit::Variant::Weixiu
                                                                             ? orderId
                                                                             : QString());
            QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
        }
        if (alertMessage.isNull()) {
            QVERIFY(!m_app->alert());
        } else {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->title(), alertTitle);
            QCOMPARE(m_app->alert()->message(), alertMessage);
            // Every alert here offers a single action, "确定".
            QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        }
        // The button is enabled again after every reply shape, placed or not.
        QVERIFY(m_button->isEnabled());
    }

    // The order button stays disabled from the tap until the reply: a second tap meanwhile
    // places no second order. A transfer that failed says so and frees the button.
    void buttonHeldUntilTheReply_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("reply") << false;
        QTest::newRow("failed transfer") << true;
    }

    void buttonHeldUntilTheReply()
    {
        QFETCH(bool, dropped);
        // A dropped response models a transfer that fails, as opposed to a reply that refuses the
        // order.
        if (dropped)
            m_app->server().respond(QStringLiteral("order_info_submit"), ScriptedResponse::dropped());
        else
            m_app->server().respond(QStringLiteral("order_info_submit"),
                                    ScriptedResponse::json(R"({"code":1,"msg":"请选择预约时间"})"));
        // Holding the reply keeps the request pending until release(), which leaves time for the
        // extra taps below.
        m_app->server().hold(QStringLiteral("order_info_submit"));
        placeOnTap(OrderSubmit::baoyang(booking()));

        m_app->click(m_button);
        // The button is disabled at the first tap, before any reply has come back.
        QVERIFY(!m_button->isEnabled());
        // A second mouse click and a Space key press both reach the disabled button; neither may
        // start another request.
        m_app->click(m_button);
        QTest::keyClick(m_button, Qt::Key_Space);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
        // Exactly one request is pending and one is recorded, so the extra taps sent nothing.
        QCOMPARE(pendingRequests(QStringLiteral("order_info_submit")), 1);
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 1);
        QVERIFY(!m_button->isEnabled());

        // Releasing the request lets either the scripted refusal or the failed transfer reach the
        // app.
        m_app->server().release(QStringLiteral("order_info_submit"));
        QVERIFY(m_app->waitForAlert());
        // A failed transfer shows the harness's network-failure message; a refusal shows the
        // server's msg.
        QCOMPARE(m_app->alert()->message(),
                 dropped ? ReplyTip::networkFailureMessage() : QStringLiteral("请选择预约时间"));
        QVERIFY(m_button->isEnabled());
    }
};

// QTEST_MAIN creates the application object that the widgets in these tests need before any test
// runs.
QTEST_MAIN(TestOrderSubmit)
#include "tst_ordersubmit.moc"
