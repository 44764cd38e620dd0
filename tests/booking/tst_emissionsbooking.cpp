#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "booking/YuYueWQVC.h"
#include "payment/PayStatusCheck.h"
#include "platform/AlertController.h"
#include "platform/AlipayClient.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "shell/IsLogin.h"
#include "shell/MoneyField.h"
#include "shell/ReplyTip.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
const QString Token = QStringLiteral("0123456789abcdef0123");
// Types keys into a field as a keyboard sends them, each with its text (a NUL and a direction
// mark included); "\b" is BackSpace.
void typeKeys(QWidget *field, const QString &keys)
{
    for (const QChar c : keys) {
        if (c == QLatin1Char('\b')) {
            QTest::keyClick(field, Qt::Key_Backspace);
            continue;
        }
        Qt::Key key = Qt::Key_unknown;
        if (c.isDigit())
            key = Qt::Key(Qt::Key_0 + c.digitValue());
        else if (c.unicode() >= 'a' && c.unicode() <= 'z')
            key = Qt::Key(Qt::Key_A + (c.unicode() - 'a'));
        else if (c == QLatin1Char('.'))
            key = Qt::Key_Period;
        else if (c == QLatin1Char(','))
            key = Qt::Key_Comma;
        QTest::sendKeyEvent(QTest::Click, field, key, QString(c), Qt::NoModifier);
    }
}

const QByteArray PayInfo =
    R"({"code":0,"msg":"","data":{"pay_info":{"partner":"2088101568358171","seller_id":"pay@velmora.example",)"
    R"("out_trade_no":"VM7001","subject":"尾气治理","body":"尾气治理","total_fee":"120.00","notify_url":"http://127.0.0.1:9/n"}}})";
} // namespace

// The emissions booking: the price it sends, the order's hand-over to Alipay and the end of
// the road once the server says the order was paid.
class TestEmissionsBooking : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    YuYueWQVC *openBooking()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->setConfig(QStringLiteral("alipay/privateKey"), QFINDTESTDATA("../payment/data/test_alipay_private.pem"));
        m_app->launchWithHomeHeld();
        IsLogin::sharedManager()->isLog = true;
        IsLogin::sharedManager()->username = Token;
        auto *booking = new YuYueWQVC;
        booking->setProperty("shopName", QStringLiteral("尾气店"));
        booking->setProperty("shopID", QStringLiteral("3005"));
        booking->setHidesBottomBarWhenPushed(true);
        m_app->navigation()->pushViewController(booking, false);
        return booking;
    }

private slots:
    void cleanup()
    {
        m_app.reset();
        AlipayClient::shared().reset();
    }

    // The form: the notice, the price field, the ticked Alipay row and "支付".
    void theForm()
    {
        YuYueWQVC *booking = openBooking();
        QCOMPARE(booking->title(), QStringLiteral("预约"));
        QVERIFY(m_app->find<QLabel>(QStringLiteral("notice")));
        QCOMPARE(m_app->find<QLabel>(QStringLiteral("notice"))->text(), QStringLiteral("*请确保尾气处理已完成"));
        QCOMPARE(booking->priceField()->placeholderText(), QStringLiteral("请询问商家价格"));
        QCOMPARE(booking->alipayRow()->findChild<QLabel *>(QStringLiteral("payMethodTitle"))->text(), QStringLiteral("支付宝"));
        QCOMPARE(booking->alipayRow()->findChild<QLabel *>(QStringLiteral("payMethodDetail"))->text(),
                 QStringLiteral("推荐支付宝用户使用"));
        QCOMPARE(booking->alipayRow()->findChild<QLabel *>(QStringLiteral("payMethodCheck"))->text(), QStringLiteral("✓"));
        QCOMPARE(booking->yuYueButton()->text(), QStringLiteral("支付"));
        m_app->screenshot(QStringLiteral("washpages_emissions_booking"));
    }

    // A placed order is answered inside "data"; without a code of its own there, the order id
    // with the envelope's code 0 places it.
    void pricePaysAndReturnsToTheRoot_data()
    {
        QTest::addColumn<QByteArray>("placed");
        QTest::newRow("code inside data")
            << QByteArray(R"({"code":0,"msg":"","data":{"code":0,"msg":"下单成功","order_id":"7001"}})");
        QTest::newRow("order id without an inner code")
            << QByteArray(R"({"code":0,"data":{"msg":"下单成功","order_id":"7001"}})");
    }

    // 120 is ordered as typed and paid with Alipay for the new order; once the server says it
    // was paid, "支付成功" and its "确定" go back to the tab's first screen, and later returns
    // ask nothing more.
    void pricePaysAndReturnsToTheRoot()
    {
        QFETCH(QByteArray, placed);
        YuYueWQVC *booking = openBooking();
        m_app->server().respond(QStringLiteral("order_info_submit"), ScriptedResponse::json(placed));
        m_app->server().respond(QStringLiteral("pay_info"), ScriptedResponse::json(PayInfo));
        m_app->type(booking->priceField(), QStringLiteral("120"));
        m_app->click(booking->yuYueButton());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
        const QList<QPair<QString, QString>> keys{
            {"pay_price", "120"}, {"shop_id", "3005"}, {"token", Token}, {"type", "weiqi"}};
        QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formPairs(), keys);

        QVERIFY(m_app->server().waitForRequest(QStringLiteral("pay_info")));
        QCOMPARE(m_app->server().last(QStringLiteral("pay_info")).formValue(QStringLiteral("order_id")),
                 QStringLiteral("7001"));
        QTRY_COMPARE(AlipayClient::shared().orders().size(), 1);
        QCOMPARE(booking->orderid(), QStringLiteral("7001"));
        QCOMPARE(m_app->topScreen(), booking);
        QVERIFY(!m_app->alert());
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 1);

        // Not paid yet: nothing happens.
        m_app->server().respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":1})"));
        FinishedReplies finished;
        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("is_pay_success")) == 1; }));
        QCOMPARE(m_app->server().last(QStringLiteral("is_pay_success")).formValue(QStringLiteral("order_id")),
                 QStringLiteral("7001"));
        QVERIFY(!m_app->alert());

        m_app->server().respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":2})"));
        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("支付成功"));
        m_app->tapAlert(QStringLiteral("确定"));
        QTRY_COMPARE(m_app->navigation()->viewControllers().size(), 1);

        NotificationCenter::defaultCenter().post(PayStatusCheck::ListStatusChange);
        QCoreApplication::processEvents();
        QCOMPARE(pendingRequests(QStringLiteral("is_pay_success")), 0);
        QCOMPARE(m_app->server().count(QStringLiteral("is_pay_success")), 2);
    }

    // What is typed into the price (key by key, then maybe a paste), what the field shows and
    // what "支付" sends as "pay_price" (empty: nothing is sent). The price goes as typed, but
    // for a bare point at either end. A key the field cannot take (a NUL or a direction mark
    // too) leaves the amount as it was and says why, and the keys after it wait, so digits
    // never join across it; a paste that is no amount is refused whole. While the field holds
    // a refused key or shows its reason, "支付" sends nothing and the keyboard goes to the
    // field; the first BackSpace after a refused key takes the refusal back, not a digit.
    void typedPriceIsPaid_data()
    {
        QTest::addColumn<QString>("keys");   // "\b" is BackSpace
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("refusal");
        const QString none;
        const QString letters = QStringLiteral("金额只能输入数字和小数点");
        QTest::newRow("120") << "120" << none << "120" << "120" << none;
        QTest::newRow("99.9") << "99.9" << none << "99.9" << "99.9" << none;
        QTest::newRow("99.90 as typed") << "99.90" << none << "99.90" << "99.90" << none;
        QTest::newRow("99. is 99") << "99." << none << "99." << "99" << none;
        QTest::newRow(".5 is 0.5") << ".5" << none << ".5" << "0.5" << none;
        QTest::newRow("leading zero") << "0120" << none << "0120" << "120" << none;
        QTest::newRow("third decimal") << "99.999" << none << "99.99" << none << QStringLiteral("金额最多两位小数");
        QTest::newRow("second point") << "99.9.5" << none << "99.9" << none << QStringLiteral("金额只能有一个小数点");
        QTest::newRow("decimal comma") << "99,9" << none << "99" << none << letters;
        QTest::newRow("letter between digits") << "9a9" << none << "9" << none << letters;
        QTest::newRow("eighth digit") << "12345678" << none << "1234567" << none << QStringLiteral("金额最多7位整数");
        QTest::newRow("NUL between digits") << QStringLiteral("9") + QChar(0) + QStringLiteral("9") << none << "9" << none
                                            << letters;
        QTest::newRow("direction mark between digits") << QStringLiteral("9\u200e9") << none << "9" << none << letters;
        QTest::newRow("BackSpace takes the comma back") << "99,9\b.9" << none << "99.9" << "99.9" << none;
        QTest::newRow("BackSpace after an eighth digit") << "12345678\b" << none << "1234567" << "1234567" << none;
        QTest::newRow("a second BackSpace deletes a digit") << "99,\b\b" << none << "9" << "9" << none;
        QTest::newRow("0") << "0" << none << "0" << none << none;
        QTest::newRow("0.00") << "0.00" << none << "0.00" << none << none;
        QTest::newRow("a point alone") << "." << none << "." << none << none;
        QTest::newRow("empty") << none << none << none << none << none;
        QTest::newRow("abc") << "abc" << none << none << none << letters;
        QTest::newRow("pasted 88.5") << none << "88.5" << "88.5" << "88.5" << none;
        QTest::newRow("pasted 99.9元") << none << QStringLiteral("99.9元") << none << none << letters;
        QTest::newRow("pasted 1,299") << "5" << "1,299" << "5" << none << letters;
    }

    void typedPriceIsPaid()
    {
        QFETCH(QString, keys);
        QFETCH(QString, paste);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        QFETCH(QString, refusal);
        YuYueWQVC *booking = openBooking();
        m_app->server().hold(QStringLiteral("order_info_submit"));
        MoneyField *field = booking->priceField();
        QTest::mouseClick(field, Qt::LeftButton);
        typeKeys(field, keys);
        if (!paste.isEmpty()) {
            QGuiApplication::clipboard()->setText(paste);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->refusal(), refusal);
        QCOMPARE(field->refusalLabel()->isVisibleTo(field), !refusal.isEmpty());
        if (!refusal.isEmpty())
            QCOMPARE(field->refusalLabel()->text(), refusal);
        m_app->click(booking->yuYueButton());
        if (sent.isEmpty()) {
            QCOMPARE(pendingRequests(QStringLiteral("order_info_submit")), 0);
            QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
        } else {
            QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
            QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formValue(QStringLiteral("pay_price")),
                     sent);
        }
        if (!refusal.isEmpty()) {
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(field->refusal(), refusal);
            QCOMPARE(field->text(), shown);
        }
        QVERIFY(!m_app->alert());
    }

    // The keys held back after a refused one go in again once the person corrects: here by
    // moving the cursor. A point composed by a Chinese input method ("。") is no decimal point
    // and is refused like any other key; until the correction nothing is paid.
    void typingGoesOnAfterACorrection()
    {
        YuYueWQVC *booking = openBooking();
        m_app->server().hold(QStringLiteral("order_info_submit"));
        MoneyField *field = booking->priceField();
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, QStringLiteral("99"));
        QInputMethodEvent composed;
        composed.setCommitString(QStringLiteral("。"));
        QCoreApplication::sendEvent(field, &composed);
        QTest::keyClicks(field, QStringLiteral("9"));
        QCOMPARE(field->text(), QStringLiteral("99"));
        QCOMPARE(field->refusal(), QStringLiteral("金额只能输入数字和小数点"));
        QCOMPARE(field->accessibleDescription(), field->refusal());
        m_app->screenshot(QStringLiteral("emissions_price_refused_key"));
        // Not paid as 99: "支付" puts the keyboard back in the field.
        m_app->click(booking->yuYueButton());
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
        QCOMPARE(field->refusal(), QStringLiteral("金额只能输入数字和小数点"));

        QTest::keyClick(field, Qt::Key_End);
        QVERIFY(field->refusal().isEmpty());
        QVERIFY(!field->refusalLabel()->isVisibleTo(field));
        QTest::keyClicks(field, QStringLiteral(".9"));
        QCOMPARE(field->text(), QStringLiteral("99.9"));
        m_app->click(booking->yuYueButton());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
        QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formValue(QStringLiteral("pay_price")),
                 QStringLiteral("99.9"));
    }

    // A refused order, or one taken without an id, pays nothing: the user is told and the
    // price stays.
    void refusedOrderPaysNothing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << QByteArray(R"({"code":0,"msg":"","data":{"code":3,"msg":"店铺已打烊"}})")
                                 << QStringLiteral("店铺已打烊");
        QTest::newRow("no order id") << QByteArray(R"({"code":0,"msg":"","data":{"code":0,"msg":"下单成功"}})")
                                     << ReplyTip::malformedMessage();
        QTest::newRow("no code anywhere") << QByteArray(R"({"msg":"下单成功","data":{"order_id":"7001"}})")
                                          << ReplyTip::malformedMessage();
        QTest::newRow("data not an object") << QByteArray(R"({"code":0,"msg":"","data":"7001"})")
                                            << ReplyTip::malformedMessage();
    }

    void refusedOrderPaysNothing()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        YuYueWQVC *booking = openBooking();
        m_app->server().respond(QStringLiteral("order_info_submit"), ScriptedResponse::json(reply));
        m_app->type(booking->priceField(), QStringLiteral("120"));
        m_app->click(booking->yuYueButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        QCOMPARE(m_app->server().count(QStringLiteral("pay_info")), 0);
        QVERIFY(booking->orderid().isEmpty());
        QCOMPARE(booking->priceField()->text(), QStringLiteral("120"));
        QVERIFY(booking->yuYueButton()->isEnabled());
    }
};

QTEST_MAIN(TestEmissionsBooking)
#include "tst_emissionsbooking.moc"
