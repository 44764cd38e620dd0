#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "booking/ChooseDJQ.h"
#include "booking/YuYueCell.h"
#include "booking/YuYueViewController.h"
#include "orders/BaoYangQuan.h"
#include "platform/AlertController.h"
#include "platform/DatePicker.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/ChinaDay.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimeZone>

// The maintenance booking: the form and its rows, the amount to pay in exact cents, the VIP
// offer and the proposed voucher from "order_info", the voucher choice, the date panel's
// limits and the day it writes, and placing the booking.
class TestYuYue : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");

    static QByteArray orderInfo(int vip, const QByteArray &vouchers, const QByteArray &proposed)
    {
        return "{\"code\":0,\"msg\":\"\",\"data\":{\"car_info\":{\"is_vip\":" + QByteArray::number(vip)
               + ",\"car_no\":\"鲁A12345\"},\"djq_list\":" + vouchers + ",\"default_djq\":" + proposed + "}}";
    }

    static QByteArray vouchers()
    {
        return R"([{"djq_id":"501","djq_price":"20.5","car_no":"鲁A12345","djq_youxiaoqi_str":"2027-06-30"},
                   {"djq_id":502,"djq_price":"50","car_no":"鲁A12345","djq_youxiaoqi_str":"2027-03-31"}])";
    }

    YuYueViewController *open(const QString &price = QStringLiteral("30.5"), const QString &shopId = QStringLiteral("1001"))
    {
        m_app->tabBar()->setSelectedIndex(2);
        auto *booking = qobject_cast<YuYueViewController *>(Screens::create(
            QStringLiteral("YuYueViewController"),
            {{QStringLiteral("shopName"), QStringLiteral("岚舟养车丰台旗舰店")},
             {QStringLiteral("shopID"), shopId},
             {QStringLiteral("car_id"), QStringLiteral("7")},
             {QStringLiteral("car_no"), QStringLiteral("鲁A12345")},
             {QStringLiteral("jiYouDict"), QVariantMap{{QStringLiteral("jiyou_id"), QStringLiteral("302")},
                                                      {QStringLiteral("jiyou_name"), QStringLiteral("标准保养")},
                                                      {QStringLiteral("jiyou_price"), price}}}}));
        LoginGate::push(m_app->topScreen(), booking);
        return booking;
    }

    // Opens the booking and waits for "order_info" to have been handled.
    YuYueViewController *openAnswered(const QByteArray &reply, const QString &price = QStringLiteral("30.5"))
    {
        m_app->server().respond(QStringLiteral("order_info"), ScriptedResponse::json(reply));
        FinishedReplies finished;
        YuYueViewController *booking = open(price);
        if (!AppHarness::waitFor([&] { return finished.count(QStringLiteral("order_info")) == 1; }))
            return nullptr;
        QCoreApplication::processEvents();
        return booking;
    }

    static QString total(YuYueViewController *booking) { return booking->allMoneyLabel()->text(); }

    // Fills the form as a person would and submits it.
    void fillAndSubmit(YuYueViewController *booking)
    {
        m_app->type(booking->phoneField(), QStringLiteral("13800000000"));
        m_app->type(booking->roadField(), QStringLiteral("12000"));
        QTest::keyClicks(booking->moreTextView(), QStringLiteral("note"));
        m_app->click(booking->tiJiaoButton());
    }

    // Turns the picker one step up on the given part, as the keyboard does.
    static void turn(DatePicker *picker, QDateTimeEdit::Section part)
    {
        picker->wheels()->setCurrentSection(part);
        QTest::keyClick(picker->wheels(), Qt::Key_Up);
    }

    static QString shownDay(DatePicker *picker) { return picker->date().toString(QStringLiteral("yyyy-MM-dd")); }

    // Sets the machine's time zone for a while, and puts the one it had back when it goes,
    // however the test ends.
    class MachineZone
    {
    public:
        explicit MachineZone(const char *zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_saved(qgetenv("TZ"))
        {
            qputenv("TZ", zone);
            tzset();
        }
        ~MachineZone()
        {
            if (m_had)
                qputenv("TZ", m_saved);
            else
                qunsetenv("TZ");
            tzset();
        }
        MachineZone(const MachineZone &) = delete;
        MachineZone &operator=(const MachineZone &) = delete;

    private:
        bool m_had;
        QByteArray m_saved;
    };

private slots:
    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->launch();
    }

    void cleanup() { m_app.reset(); }

    // The amount is the package less the voucher, in exact cents, never below zero.
    void amountDue_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("voucher");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("no voucher") << "258" << "" << qint64(25800);
        QTest::newRow("fractions that binary floats miss") << "0.3" << "0.1" << qint64(20);
        QTest::newRow("to the cent") << "398.50" << "20.50" << qint64(37800);
        QTest::newRow("float trap") << "1.15" << "" << qint64(115);
        QTest::newRow("voucher worth more") << "30" << "50" << qint64(0);
        QTest::newRow("equal") << "30.00" << "30" << qint64(0);
        QTest::newRow("large amount") << "99999999.99" << "0.01" << qint64(9999999998);
        QTest::newRow("price not a number") << "abc" << "5" << qint64(0);
        QTest::newRow("voucher not a number") << "30" << "-5" << qint64(3000);
    }

    void amountDue()
    {
        QFETCH(QString, package);
        QFETCH(QString, voucher);
        QFETCH(qint64, cents);
        QCOMPARE(YuYueViewController::amountDue(package, voucher), cents);
    }

    // The form shows its inputs; "order_info" asks for the package at the shop; a VIP without
    // vouchers gets no offer, "选择" on the voucher row and the package price as the total.
    void vipWithoutVouchers()
    {
        YuYueViewController *booking = openAnswered(orderInfo(1, "[]", "{}"));
        QVERIFY(booking);
        QCOMPARE(booking->title(), QStringLiteral("预约"));
        QCOMPARE(m_app->server().last(QStringLiteral("order_info")).rawPairs(),
                 (QList<QByteArray>{"jiyou_id=302", "shop_id=1001", "token=" + m_token.toLatin1(), "type=baoyang"}));
        QStringList titles;
        for (int row = 0; row < 6; ++row)
            titles << booking->formRow(row)->titleLabel()->text();
        QCOMPARE(titles, (QStringList{"当前车辆", "联系方式", "预约时间", "行驶里程", "车辆生产日期", "备注"}));
        QCOMPARE(booking->findChild<QLabel *>(QStringLiteral("DEFAULT_ID"))->text(), QStringLiteral("岚舟养车丰台旗舰店"));
        QCOMPARE(booking->findChild<QLabel *>(QStringLiteral("carLabel"))->text(), QStringLiteral("鲁A12345"));
        QCOMPARE(booking->phoneField()->placeholderText(), QStringLiteral("您的联系方式"));
        QCOMPARE(booking->roadField()->placeholderText(), QStringLiteral("输入车辆行驶公里数"));
        QCOMPARE(booking->timeField()->placeholderText(), QStringLiteral("点击选择"));
        QVERIFY(!booking->timeField()->isEnabled());
        QCOMPARE(booking->packageRow()->nameLabel()->text(), QStringLiteral("标准保养"));
        QCOMPARE(booking->packageRow()->priceLabel()->text(), QStringLiteral("¥30.5"));
        QCOMPARE(booking->voucherRow()->nameLabel()->text(), QStringLiteral("选择代金券"));
        QCOMPARE(booking->voucherRow()->priceLabel()->text(), QStringLiteral("选择"));
        QCOMPARE(total(booking), QStringLiteral("   实付: ¥30.50"));
        QCOMPARE(booking->tiJiaoButton()->text(), QStringLiteral("提交订单"));
        QVERIFY(!m_app->alert());
    }

    // The proposed voucher is in use at once: its amount on the row, the total reduced.
    void proposedVoucherAppliesAtOnce()
    {
        YuYueViewController *booking = openAnswered(
            orderInfo(1, vouchers(), R"({"djq_id":"501","djq_price":"20.5","car_no":"鲁A12345"})"));
        QVERIFY(booking);
        QCOMPARE(booking->voucherRow()->priceLabel()->text(), QStringLiteral("- ¥20.5"));
        QCOMPARE(total(booking), QStringLiteral("   实付: ¥10.00"));
        QVERIFY(!m_app->alert());
    }

    // Replies that say nothing usable leave the booking without vouchers or offer: a refused
    // reply (an ended session, a server fault) says nothing about the user's membership, so
    // it does not tell a member that they are none.
    void unusableInformation_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("not JSON") << QByteArray("<html>");
        QTest::newRow("refused") << QByteArray(R"({"code":1,"msg":"请先登录","data":""})");
        QTest::newRow("refused, with data") << QByteArray(R"({"code":2,"msg":"系统繁忙","data":{"djq_list":[]}})");
        QTest::newRow("JSON that is no object") << QByteArray("[]");
        QTest::newRow("proposal without a list") << orderInfo(1, "[]", R"({"djq_id":"501","djq_price":"20.5"})");
        QTest::newRow("list without a proposal") << orderInfo(1, vouchers(), "\"\"");
    }

    void unusableInformation()
    {
        QFETCH(QByteArray, reply);
        YuYueViewController *booking = openAnswered(reply);
        QVERIFY(booking);
        QVERIFY(!m_app->alert());
        QCOMPARE(booking->voucherRow()->priceLabel()->text(), QStringLiteral("选择"));
        QCOMPARE(total(booking), QStringLiteral("   实付: ¥30.50"));
    }

    void vipOffer_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("opens");
        QTest::newRow("upgrade") << "升级VIP" << "VIPViewController";
        QTest::newRow("no thanks") << "有钱任性" << "";
    }

    // A user without VIP is offered the upgrade: one action opens the VIP page, the other
    // only closes the offer.
    void vipOffer()
    {
        QFETCH(QString, action);
        QFETCH(QString, opens);
        YuYueViewController *booking = openAnswered(orderInfo(0, "[]", "{}"));
        QVERIFY(booking);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("您不是VIP用户,升级成为VIP可享受免费保养服务"));
        QCOMPARE(m_app->alert()->actionTitles(), (QStringList{"升级VIP", "有钱任性"}));
        m_app->tapAlert(action);
        if (opens.isEmpty()) {
            QCOMPARE(m_app->topScreen(), booking);
            QVERIFY(!m_app->alert());
            return;
        }
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != booking; }));
        QCOMPARE(QString::fromLatin1(m_app->topScreen()->metaObject()->className()), opens);
        QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
    }

    // A reply the server gave as an answer is applied, and a car without "is_vip" counts as
    // not VIP: the upgrade is offered, and the reply's vouchers still apply.
    void missingVipCountsAsNone_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("voucher");
        QTest::newRow("no is_vip")
            << QByteArray(R"({"code":0,"data":{"car_info":{"car_no":"鲁A12345"},"djq_list":)") + vouchers()
                   + R"(,"default_djq":{"djq_id":"501","djq_price":"20.5"}}})"
            << QStringLiteral("- ¥20.5");
        QTest::newRow("no car_info") << QByteArray(R"({"code":0,"msg":"","data":{"djq_list":[]}})") << QStringLiteral("选择");
        QTest::newRow("no code, no data") << QByteArray(R"({"msg":""})") << QStringLiteral("选择");
        QTest::newRow("is_vip as text 0") << QByteArray(R"({"code":"0","data":{"car_info":{"is_vip":"0"}}})")
                                          << QStringLiteral("选择");
    }

    void missingVipCountsAsNone()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, voucher);
        YuYueViewController *booking = openAnswered(reply);
        QVERIFY(booking);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("您不是VIP用户,升级成为VIP可享受免费保养服务"));
        QCOMPARE(booking->voucherRow()->priceLabel()->text(), voucher);
    }

    // Choosing another voucher: the choice lists the vouchers in the voucher cell, a tap
    // brings its amount back to the form, and the booking sends its id.
    void chosenVoucherIsSent()
    {
        YuYueViewController *booking = openAnswered(
            orderInfo(1, vouchers(), R"({"djq_id":"501","djq_price":"20.5","car_no":"鲁A12345"})"));
        QVERIFY(booking);
        m_app->click(booking->voucherRow());
        auto *choice = m_app->top<ChooseDJQ>();
        QVERIFY(choice);
        QCOMPARE(choice->title(), QStringLiteral("代金券"));
        QVERIFY(AppHarness::waitFor([choice] { return choice->tableView()->cellForRow(1); }));
        auto *cell = qobject_cast<BaoYangQuan *>(choice->tableView()->cellForRow(1));
        QCOMPARE(cell->findChild<QLabel *>(QStringLiteral("price"))->text(), QStringLiteral("¥50"));
        QCOMPARE(cell->findChild<QLabel *>(QStringLiteral("carNo"))->text(), QStringLiteral("鲁A12345"));
        QCOMPARE(cell->findChild<QLabel *>(QStringLiteral("time"))->text(), QStringLiteral("2027-03-31前有效"));

        QVERIFY(AppHarness::tapRow(choice->tableView(), 1));
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == booking; }));
        QCOMPARE(booking->voucherRow()->priceLabel()->text(), QStringLiteral("- ¥50"));
        QCOMPARE(total(booking), QStringLiteral("   实付: ¥0.00"));

        m_app->server().respond(QStringLiteral("order_info_submit"), ScriptedResponse::json(R"({"code":1,"msg":"请选择预约时间"})"));
        fillAndSubmit(booking);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
        const RecordedRequest sent = m_app->server().last(QStringLiteral("order_info_submit"));
        QCOMPARE(sent.formValue(QStringLiteral("djq_id")), QStringLiteral("502"));
        QCOMPARE(sent.formValue(QStringLiteral("chezhu_tel")), QStringLiteral("13800000000"));
        QCOMPARE(sent.formValue(QStringLiteral("xingshi_licheng")), QStringLiteral("12000"));
        QCOMPARE(sent.formValue(QStringLiteral("memo")), QStringLiteral("note"));
        QCOMPARE(sent.formValue(QStringLiteral("yuyue_time")), QString());

        // Refused: the server's words, and the form keeps what was typed.
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("请选择预约时间"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->topScreen(), booking);
        QCOMPARE(booking->phoneField()->text(), QStringLiteral("13800000000"));
    }

    // "提交订单" is held from the tap until the reply; a placed booking opens the maintenance
    // orders over the booking.
    void placedBookingOpensTheOrders()
    {
        YuYueViewController *booking = openAnswered(orderInfo(1, "[]", "{}"));
        QVERIFY(booking);
        m_app->server().respond(QStringLiteral("order_info_submit"), ScriptedResponse::json(R"({"code":0,"msg":"下单成功","data":""})"));
        m_app->server().hold(QStringLiteral("order_info_submit"));
        fillAndSubmit(booking);
        QVERIFY(!booking->tiJiaoButton()->isEnabled());
        m_app->click(booking->tiJiaoButton());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
        QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formValue(QStringLiteral("djq_id")), QStringLiteral("0"));
        m_app->server().release(QStringLiteral("order_info_submit"));
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != booking; }));
        QCOMPARE(m_app->topScreen()->objectName(), QStringLiteral("BaoYangListViewController"));
        QCOMPARE(m_app->navigation()->viewControllers().size(), 3);
        QVERIFY(booking->tiJiaoButton()->isEnabled());
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 1);
    }

    // A booking handed no shop is not sent; the user is told what is missing.
    void missingShopIsNotSent()
    {
        m_app->server().respond(QStringLiteral("order_info"), ScriptedResponse::json(orderInfo(1, "[]", "{}")));
        YuYueViewController *booking = open(QStringLiteral("30"), QString());
        QVERIFY(AppHarness::waitFor([booking] { return booking->tiJiaoButton()->isVisible(); }));
        m_app->click(booking->tiJiaoButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("缺少商铺信息，请返回重新选择"));
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
    }

    // The booking day: any moment from now on in five-minute steps; the production date: a
    // day from 1970 to today. The picker is a sheet over the bottom of the form, out of sight
    // until a date row is tapped; a tap anywhere else puts it away.
    void datePanelLimits()
    {
        YuYueViewController *booking = openAnswered(orderInfo(1, "[]", "{}"));
        QVERIFY(booking);
        DatePicker *picker = booking->datePicker();
        QVERIFY(!picker->isVisible());

        const QDateTime before = QDateTime::currentDateTime();
        m_app->click(booking->formRow(2));
        QTRY_COMPARE(picker->y(), booking->height() - picker->height());
        QCOMPARE(picker->mode(), DatePicker::Mode::DateAndTime);
        QVERIFY(picker->minimumDateTime() >= before.addSecs(-60));
        QVERIFY(picker->minimumDateTime() <= before.addSecs(6 * 60));
        QCOMPARE(picker->minimumDateTime().time().minute() % 5, 0);
        QVERIFY(picker->maximumDateTime().date().year() >= 9999);
        QCOMPARE(booking->timeField()->text(), QString());   // nothing written until turned

        const QDateTime start = picker->dateTime();
        turn(picker, QDateTimeEdit::MinuteSection);
        QCOMPARE(start.secsTo(picker->dateTime()), 5 * 60);
        QCOMPARE(booking->timeField()->text(), shownDay(picker));
        // Below the earliest moment the picker does not go.
        picker->wheels()->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(picker->wheels(), Qt::Key_Down);
        QTest::keyClick(picker->wheels(), Qt::Key_Down);
        QVERIFY(picker->dateTime() >= picker->minimumDateTime());

        m_app->click(booking->formRow(4));
        QTRY_VERIFY(booking->isPanelUp());
        QCOMPARE(picker->mode(), DatePicker::Mode::Date);
        QCOMPARE(picker->minimumDateTime().date(), QDate(1970, 1, 1));
        QCOMPARE(picker->maximumDateTime().date(), ChinaDay::dateOf(QDateTime::currentDateTime()));
        turn(picker, QDateTimeEdit::YearSection);
        QCOMPARE(booking->dateField()->text(), QString());   // a later year than today is refused
        picker->wheels()->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(picker->wheels(), Qt::Key_Down);
        QCOMPARE(booking->dateField()->text(), shownDay(picker));
        QCOMPARE(picker->date().year(), ChinaDay::dateOf(QDateTime::currentDateTime()).year() - 1);

        // Tapping the mileage row's title puts the panel away.
        QTest::mouseClick(booking->formRow(3)->titleLabel(), Qt::LeftButton);
        QTRY_VERIFY(!picker->isVisible());
        QVERIFY(picker->y() >= booking->height());
    }

    // The picker opened from the keyboard and ended each way: "完成" and Enter write the day
    // shown, turned or not; left any other way ("取消", Esc, a click outside, "提交订单" clicked
    // while it is up) the row shows again what it showed before, and the form is left as it is.
    // The keyboard is back on the row afterwards. What the row shows is what is sent.
    void howThePickerEnds_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<bool>("written");
        QTest::newRow("完成, untouched") << "完成" << false << true;
        QTest::newRow("完成, turned") << "完成" << true << true;
        QTest::newRow("Enter") << "Enter" << true << true;
        QTest::newRow("keypad Enter") << "keypad Enter" << true << true;
        QTest::newRow("取消") << "取消" << true << false;
        QTest::newRow("Esc") << "Esc" << true << false;
        QTest::newRow("a click outside, turned") << "outside" << true << false;
        QTest::newRow("a click outside, untouched") << "outside" << false << false;
        QTest::newRow("提交订单 while up") << "submit" << true << false;
    }

    void howThePickerEnds()
    {
        QFETCH(QString, ending);
        QFETCH(bool, turned);
        QFETCH(bool, written);
        YuYueViewController *booking = openAnswered(orderInfo(1, "[]", "{}"));
        QVERIFY(booking);
        m_app->type(booking->phoneField(), QStringLiteral("13800000000"));
        DatePicker *picker = booking->datePicker();
        booking->formRow(2)->setFocus();
        m_app->pressKey(Qt::Key_Return);
        QTRY_COMPARE(picker->y(), booking->height() - picker->height());
        QVERIFY(picker->wheels()->hasFocus());
        QCOMPARE(picker->cancelButton()->text(), QStringLiteral("取消"));
        QCOMPARE(picker->doneButton()->text(), QStringLiteral("完成"));
        if (turned) {
            picker->wheels()->setCurrentSection(QDateTimeEdit::DaySection);
            m_app->pressKey(Qt::Key_Up);
            QCOMPARE(booking->timeField()->text(), shownDay(picker));   // written as the wheel turns
        }
        const QString shown = shownDay(picker);

        FinishedReplies finished;
        if (ending == QStringLiteral("完成"))
            m_app->click(picker->doneButton());
        else if (ending == QStringLiteral("取消"))
            m_app->click(picker->cancelButton());
        else if (ending == QLatin1String("Enter"))
            m_app->pressKey(Qt::Key_Return);
        else if (ending == QLatin1String("keypad Enter"))
            m_app->pressKey(Qt::Key_Enter, Qt::KeypadModifier);
        else if (ending == QLatin1String("Esc"))
            m_app->pressKey(Qt::Key_Escape);
        else if (ending == QLatin1String("submit"))
            m_app->click(booking->tiJiaoButton());
        else
            QTest::mouseClick(booking->formRow(0)->titleLabel(), Qt::LeftButton);

        QVERIFY(!booking->isPanelUp());
        QTRY_VERIFY(!picker->isVisible());
        QCOMPARE(booking->timeField()->text(), written ? shown : QString());
        QCOMPARE(booking->phoneField()->text(), QStringLiteral("13800000000"));
        if (ending == QLatin1String("submit")) {
            QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("order_info_submit")) == 1; }));
            QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formValue(QStringLiteral("yuyue_time")),
                     QString());
            return;
        }
        QCOMPARE(m_app->topScreen(), booking);
        if (ending != QLatin1String("outside"))
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(booking->formRow(2)));
        m_app->click(booking->tiJiaoButton());
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("order_info_submit")) == 1; }));
        QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formValue(QStringLiteral("yuyue_time")),
                 booking->timeField()->text());
    }

    // "取消" after a second opening puts back the day picked the first time.
    void cancelKeepsTheEarlierDay()
    {
        YuYueViewController *booking = openAnswered(orderInfo(1, "[]", "{}"));
        QVERIFY(booking);
        DatePicker *picker = booking->datePicker();
        m_app->click(booking->formRow(4));
        QTRY_COMPARE(picker->y(), booking->height() - picker->height());
        picker->wheels()->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(picker->wheels(), Qt::Key_Down);
        m_app->click(picker->doneButton());
        const QString first = booking->dateField()->text();
        QCOMPARE(first, shownDay(picker));

        m_app->click(booking->formRow(4));
        QTRY_COMPARE(picker->y(), booking->height() - picker->height());
        QCOMPARE(shownDay(picker), first);   // the picker starts at the day picked
        QTest::keyClick(picker->wheels(), Qt::Key_Down);
        QVERIFY(booking->dateField()->text() != first);
        m_app->click(picker->cancelButton());
        QCOMPARE(booking->dateField()->text(), first);
    }

    // Tab goes down the form as it is shown, to the fields and the rows that open something;
    // the rows that only show a text, or hold a field of their own, are no stops.
    void tabFollowsTheForm()
    {
        YuYueViewController *booking = openAnswered(orderInfo(1, "[]", "{}"));
        QVERIFY(booking);
        booking->phoneField()->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_app->tabThrough(6), (QList<QWidget *>{booking->formRow(2), booking->roadField(), booking->formRow(4),
                                                          booking->moreTextView(), booking->voucherRow(),
                                                          booking->tiJiaoButton()}));
        QCOMPARE(m_app->tabThrough(6, true), (QList<QWidget *>{booking->voucherRow(), booking->moreTextView(),
                                                                booking->formRow(4), booking->roadField(),
                                                                booking->formRow(2), booking->phoneField()}));
        // A tap beside a field, on its row, is a tap on the field.
        QTest::mouseClick(booking->formRow(3)->titleLabel(), Qt::LeftButton);
        QVERIFY(booking->roadField()->hasFocus());
    }

    // The day written for a moment is its day in China (UTC+8), whatever the machine's zone.
    void chinaDay_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("day");
        const QDate may1(2027, 5, 1);
        QTest::newRow("23:30 in China") << QDateTime(may1, QTime(23, 30), QTimeZone(8 * 3600)) << "2027-05-01";
        QTest::newRow("00:00 in China") << QDateTime(may1, QTime(0, 0), QTimeZone(8 * 3600)) << "2027-05-01";
        QTest::newRow("15:59 UTC") << QDateTime(may1, QTime(15, 59), QTimeZone::utc()) << "2027-05-01";
        QTest::newRow("16:00 UTC") << QDateTime(may1, QTime(16, 0), QTimeZone::utc()) << "2027-05-02";
        QTest::newRow("23:30 in New York") << QDateTime(may1, QTime(23, 30), QTimeZone("America/New_York")) << "2027-05-02";
        QTest::newRow("01:00 in Tokyo") << QDateTime(may1, QTime(1, 0), QTimeZone("Asia/Tokyo")) << "2027-05-01";
        QTest::newRow("00:30 in Tokyo") << QDateTime(may1, QTime(0, 30), QTimeZone("Asia/Tokyo")) << "2027-04-30";
    }

    void chinaDay()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QString, day);
        QCOMPARE(YuYueViewController::chinaDay(moment), day);
    }

    // On a machine west of China the picker still shows China's time: 23:30 on 1 May picked
    // there is shown, written and sent as 1 May. The machine's zone is put back however the
    // test ends.
    void lateEveningOnAMachineElsewhere()
    {
        const MachineZone newYork("America/New_York");
        YuYueViewController *booking = openAnswered(orderInfo(1, "[]", "{}"));
        QVERIFY(booking);
        m_app->click(booking->formRow(2));
        DatePicker *picker = booking->datePicker();
        QTRY_COMPARE(picker->y(), booking->height() - picker->height());
        picker->setDateTime(QDateTime(QDate(2027, 5, 1), QTime(23, 25), ChinaDay::zone()));
        turn(picker, QDateTimeEdit::MinuteSection);
        QCOMPARE(picker->wheels()->text(), QStringLiteral("2027-05-01 23:30"));
        QCOMPARE(booking->timeField()->text(), QStringLiteral("2027-05-01"));
        m_app->click(picker->doneButton());
        QCOMPARE(booking->timeField()->text(), QStringLiteral("2027-05-01"));
        FinishedReplies finished;
        m_app->click(booking->tiJiaoButton());
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("order_info_submit")) == 1; }));
        QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formValue(QStringLiteral("yuyue_time")),
                 QStringLiteral("2027-05-01"));
    }
};

QTEST_MAIN(TestYuYue)
#include "tst_yuyue.moc"
