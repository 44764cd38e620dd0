/*
 * Drives the insurance quote form against a scripted server and checks several things: the
 * companies and kinds built from the "baoxian_info" reply, the exclusive choice between a listed
 * and a typed company, and the cover, waiver and amount rules held in the form model. It also
 * checks the guard that blocks sending without an expiry day or licence photo, the exact multipart
 * body of "baoxian_submit", the handling of each reply, and keyboard use of the form and its
 * pickers. Every test function launches a fresh harness, opens the form through open, and then
 * acts through the shared QuoteFormSteps helpers for the day and the photo, through run for
 * kind-row steps, and through submit. State is read back either from the widgets or from form(),
 * the form's model, and the wire format is read back from the recorded request body with
 * partValue.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "insurance/InsuranceFixtures.h"
#include "insurance/QuoteFormSteps.h"

#include "insurance/BXFLCELL.h"
#include "insurance/BaoXianCard.h"
#include "insurance/DetailNsuranceCell.h"
#include "insurance/NsuranceViewController.h"
#include "insurance/XZCollCell.h"
#include "platform/AlertController.h"
#include "platform/DatePicker.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PickerSheet.h"
#include "platform/PickerWheel.h"
#include "platform/TabBarController.h"
#include "shell/ChinaDay.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/ReplyTip.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

// The insurance quote form: the server's companies and kinds, the company choice against a
// typed company, the cover, waiver and amount rules, what "确认方案,进行估价" needs before it
// sends, the multipart request on the wire and what each kind of answer does.
class TestQuoteForm : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Holds the licence photos that pickPhoto generates for this test object.
    QTemporaryDir m_photos;
    // Not owned here; cleanup nulls it before the harness that shows the form is reset.
    NsuranceViewController *m_form = nullptr;
    // Stored as the "username" default in init, then expected back verbatim as the "token" part of
    // the submit.
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");

    // Opens the form over the person tab and waits for "baoxian_info" to have been handled.
    bool open(const ScriptedResponse &info = ScriptedResponse::json(InsuranceFixtures::info()))
    {
        // Scripted and counted before the push, because the form asks for "baoxian_info" as soon
        // as it is on screen.
        m_app->server().respond(QStringLiteral("baoxian_info"), info);
        m_app->tabBar()->setSelectedIndex(2);
        FinishedReplies finished;
        m_form = new NsuranceViewController;
        LoginGate::push(m_app->topScreen(), m_form);
        if (!AppHarness::waitFor([&] { return finished.count(QStringLiteral("baoxian_info")) == 1; }))
            return false;
        QCoreApplication::processEvents();
        // Set once the form is up and before any submit, so the submitted "city_id" reads "137".
        IsLogin::sharedManager()->cityid = QStringLiteral("137");
        return true;
    }

    void pickDate() { QuoteFormSteps::pickDate(*m_app, m_form); }
    // The default 64 x 48 is the size aMinimalFormOnTheWire expects to find in the "xsz_img" part.
    void pickPhoto(const QSize &size = QSize(64, 48)) { QuoteFormSteps::pickPhoto(*m_app, m_form, m_photos.path(), size); }

    void submit()
    {
        // Moving focus to the button first takes it off any text field before the click.
        m_form->guJiaButton()->setFocus();
        m_app->click(m_form->guJiaButton());
    }

    static QString partValue(const QByteArray &body, const QString &key)
    {
        // Matches only plain text parts. A file part's header carries "; filename=" after the
        // name, so it never matches. For example, a body with name="gs_id" then a blank line then
        // "0" and CRLF returns "0".
        const QByteArray head = "name=\"" + key.toUtf8() + "\"\r\n\r\n";
        const qsizetype start = body.indexOf(head);
        if (start < 0)
            return QStringLiteral("<missing>");
        const qsizetype from = start + head.size();
        // The value runs up to the next CRLF, so a value containing a line break would be cut
        // short.
        return QString::fromUtf8(body.mid(from, body.indexOf("\r\n", from) - from));
    }

    // Runs the form steps of a case: "cover N", "waiver N", "amount N I" (choose option I).
    void run(const QStringList &steps)
    {
        for (const QString &step : steps) {
            // The second word is the kind row index; any first word other than "cover" or "waiver"
            // takes the amount branch. For example, "amount 8 0" clicks row 8's amount button,
            // waits for the panel and taps wheel row 0.
            const QStringList words = step.split(QLatin1Char(' '));
            DetailNsuranceCell *cell = m_form->kindCells().at(words.at(1).toInt());
            if (words.first() == QLatin1String("cover")) {
                m_app->click(cell->addNsurance());
            } else if (words.first() == QLatin1String("waiver")) {
                m_app->click(cell->isBuJiMianPei());
            } else {
                m_app->click(cell->amountButton());
                // A failed check here returns only from run; the calling test goes on but is
                // already marked failed.
                QTRY_VERIFY(m_form->isAmountPanelUp());
                QVERIFY(AppHarness::tapRow(m_form->onePickerView(), words.at(2).toInt()));
            }
        }
    }

private slots:
    void init()
    {
        // A new harness for every function and data row, so no earlier choice or held request
        // carries over.
        m_app = std::make_unique<AppHarness>();
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->launch();
    }

    void cleanup()
    {
        m_form = nullptr;
        m_app.reset();
    }

    void showsTheCompaniesAndKindsOfTheServer()
    {
        QVERIFY(open());
        QCOMPARE(m_form->title(), QStringLiteral("自助车险"));
        // The fixture gives three companies and ten kinds.
        QCOMPARE(m_form->companyItems().size(), 3);
        QCOMPARE(m_form->companyItems().at(1)->bxName()->text(), QStringLiteral("中泰保险"));
        QCOMPARE(m_form->otherBXField()->placeholderText(), QStringLiteral("选择其他保险公司"));
        QCOMPARE(m_form->nameFiled()->placeholderText(), QStringLiteral("请填写投保人姓名"));
        QCOMPARE(m_form->phoneFiled()->placeholderText(), QStringLiteral("请填写投保人手机号"));
        QCOMPARE(m_form->idnoField()->placeholderText(), QStringLiteral("请填写投保人身份证号"));
        QVERIFY(m_form->showDateLabel()->text().isEmpty());

        const QList<DetailNsuranceCell *> kinds = m_form->kindCells();
        QCOMPARE(kinds.size(), 10);
        QCOMPARE(kinds.at(0)->nsuranceLabel()->text(), QStringLiteral("交强险+车船税"));
        QCOMPARE(kinds.at(9)->howManyPerson()->text(), QStringLiteral("自燃"));
        // The waiver shows where "bx_xiang_mianpei" reads as non-zero (text or number).
        QList<bool> waivers, amounts;
        for (DetailNsuranceCell *cell : kinds) {
            waivers << cell->isBuJiMianPei()->isVisibleTo(m_form);
            amounts << cell->amountButton()->isVisibleTo(m_form);
        }
        // Per row, the waiver shows except on rows 0, 6 and 9, and the amount button shows only on
        // rows 1, 2, 4, 5, 6 and 8; the other tests rely on these rows.
        QCOMPARE(waivers, (QList<bool>{false, true, true, true, true, true, false, true, true, false}));
        QCOMPARE(amounts, (QList<bool>{false, true, true, false, true, true, true, false, true, false}));
        QCOMPARE(kinds.at(1)->amountButton()->text(), QStringLiteral("额度>"));
        QVERIFY(m_form->guJiaButton()->isVisibleTo(m_form));
        QCOMPARE(m_form->guJiaButton()->text(), QStringLiteral("确认方案,进行估价"));
        m_app->screenshot(QStringLiteral("insurance_form"));
    }

    // Without an answer the form has no companies, no kinds and so no submit button.
    void anUnusableInfoReplyLeavesTheSectionsEmpty_data()
    {
        QTest::addColumn<ScriptedResponse>("reply");
        // Each of these rows should be treated as no data at all: a 500 status, a body that is not
        // JSON, a missing "data", and fields of the wrong types (a text company list, a number for
        // "bx_jiben", a mixed array for "bx_shangye").
        QTest::newRow("failed") << ScriptedResponse::json("{}", 500);
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>");
        QTest::newRow("no data") << ScriptedResponse::json(R"({"code":0,"msg":""})");
        QTest::newRow("data of the wrong types")
            << ScriptedResponse::json(R"({"code":0,"data":{"bx_company_list":"x","bx_jiben":7,"bx_shangye":[1,"a"]}})");
    }

    void anUnusableInfoReplyLeavesTheSectionsEmpty()
    {
        QFETCH(ScriptedResponse, reply);
        QVERIFY(open(reply));
        QVERIFY(m_form->companyItems().isEmpty());
        QVERIFY(m_form->kindCells().isEmpty());
        QVERIFY(!m_form->guJiaButton()->isVisibleTo(m_form));
        // The holder's rows do not depend on the reply and stay visible.
        QVERIFY(m_form->nameFiled()->isVisibleTo(m_form));
    }

    void aListedCompanyAndATypedOneExcludeEachOther()
    {
        QVERIFY(open());
        const QList<XZCollCell *> items = m_form->companyItems();
        // Listed item 1 carries "gs_id" "12" and item 0 carries "11" in the fixture.
        m_app->click(items.at(1));
        QVERIFY(items.at(1)->chooseBXButton()->isChecked());
        QCOMPARE(m_form->form().gsId(), QStringLiteral("12"));

        QTest::mouseClick(m_form->otherBXField(), Qt::LeftButton);
        // Typing a company sets "gs_id" to "0" and unchecks every listed item.
        m_app->type(m_form->otherBXField(), QStringLiteral("自选保险"));
        QCOMPARE(m_form->form().gsId(), QStringLiteral("0"));
        for (XZCollCell *item : items)
            QVERIFY(!item->isChecked());

        // Choosing a listed company empties the typed name and takes the focus off its field.
        m_app->click(items.at(0));
        QVERIFY(m_form->otherBXField()->text().isEmpty());
        QVERIFY(!m_form->otherBXField()->hasFocus());
        QCOMPARE(m_form->form().gsId(), QStringLiteral("11"));
        QCOMPARE(m_form->form().currentItem(), 0);
        // Tapping the chosen company again keeps it chosen.
        m_app->click(items.at(0));
        QVERIFY(items.at(0)->isChecked());
        QCOMPARE(m_form->form().gsId(), QStringLiteral("11"));
    }

    void coverWaiverAndAmountRules_data()
    {
        // Columns: the steps given to run, the expected key=value pairs, and row=title pairs for
        // amount buttons.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("values");   // key=value after the steps; every other key stays "0"
        QTest::addColumn<QStringList>("titles");   // row=title of its amount button

        // A cover brings its waiver with it: both keys become 1.
        QTest::newRow("a cover brings its waiver")
            << QStringList{"cover 1"} << QStringList{"xian_dszzrx=1", "xian_dszzrx_pei=1"} << QStringList{};
        // A second tap on the cover takes both the cover and its waiver back to 0.
        QTest::newRow("removing the cover removes the waiver") << QStringList{"cover 1", "cover 1"} << QStringList{} << QStringList{};
        QTest::newRow("a waiver alone") << QStringList{"waiver 2"} << QStringList{"xian_clssx_pei=1"} << QStringList{};
        // Row 3's cover brings its waiver and the tap on the waiver takes it back off, leaving
        // only the cover at 1.
        QTest::newRow("a waiver taken back") << QStringList{"cover 3", "waiver 3"} << QStringList{"xian_qcdqx=1"}
                                             << QStringList{};
        // Row 4 ends with only its cover key at 1, however often its waiver is tapped.
        QTest::newRow("the driver seat has no waiver flag")
            << QStringList{"cover 4", "waiver 4", "waiver 4"} << QStringList{"xian_sjzwzrx=1"} << QStringList{};
        // Choosing an amount sets only the amount key; the cover stays at 0.
        QTest::newRow("an amount without its cover")
            << QStringList{"amount 1 1"} << QStringList{"xian_dszzrx_price=100万"} << QStringList{"1=100万"};
        QTest::newRow("the first option can be chosen")
            << QStringList{"amount 5 0"} << QStringList{"xian_ckzwzrx_price=1万/座"} << QStringList{"5=1万/座"};
        QTest::newRow("the glass origin") << QStringList{"amount 6 1"} << QStringList{"xian_blddpsx_chandi=进口玻璃"}
                                          << QStringList{"6=进口玻璃"};
        // Row 2's choice changes its button title but writes no key.
        QTest::newRow("a row without an amount key only shows the choice")
            << QStringList{"amount 2 0"} << QStringList{} << QStringList{"2=按车价"};
        // The nameless option is not listed, so wheel row 1 is the option "5000".
        QTest::newRow("options without a name are not offered")
            << QStringList{"amount 8 1"} << QStringList{"xian_cshhx_price=5000"} << QStringList{"8=5000"};
        // The last choice wins, and a later cover keeps it.
        QTest::newRow("a later amount replaces the earlier one")
            << QStringList{"amount 4 0", "amount 4 1", "cover 4"} << QStringList{"xian_sjzwzrx_price=2万", "xian_sjzwzrx=1"}
            << QStringList{"4=2万"};
    }

    void coverWaiverAndAmountRules()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, values);
        QFETCH(QStringList, titles);
        QVERIFY(open());
        run(steps);
        QMap<QString, QString> expected;
        // Every non-empty cover, waiver and amount key of every kind starts out expected as "0",
        // and the row's values then override some of them, so any key changed by mistake fails the
        // check.
        for (const NsuranceForm::Kind &kind : NsuranceForm::kinds())
            for (const QString &key : {kind.cover, kind.waiver, kind.amount})
                if (!key.isEmpty())
                    expected.insert(key, QStringLiteral("0"));
        for (const QString &pair : values)
            expected.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(m_form->form().value(it.key()), it.value());
        for (const QString &pair : titles)
            QCOMPARE(m_form->kindCells().at(pair.section(QLatin1Char('='), 0, 0).toInt())->amountButton()->text(),
                     pair.section(QLatin1Char('='), 1));
        // A cover's tick and its waiver button show what the form holds.
        for (int row = 0; row < m_form->kindCells().size(); ++row) {
            QCOMPARE(m_form->kindCells().at(row)->addNsurance()->isChecked(), m_form->form().hasCover(row));
            QCOMPARE(m_form->kindCells().at(row)->isBuJiMianPei()->isChecked(), m_form->form().hasWaiver(row));
        }
    }

    // Without the expiry day or the licence photo nothing is sent, and the user is told which.
    void theSubmitGuard_data()
    {
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("message");
        // The day is checked before the photo, so a form lacking both reports NoDateMessage.
        QTest::newRow("neither") << false << false << NsuranceViewController::NoDateMessage;
        QTest::newRow("no photo") << true << false << NsuranceViewController::NoPhotoMessage;
        QTest::newRow("no date") << false << true << NsuranceViewController::NoDateMessage;
    }

    void theSubmitGuard()
    {
        QFETCH(bool, date);
        QFETCH(bool, photo);
        QFETCH(QString, message);
        QVERIFY(open());
        if (date)
            pickDate();
        if (photo)
            pickPhoto();
        submit();
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        // Nothing is in flight while the alert is up, and after it is dismissed nothing has been
        // sent and the form is still on top.
        QCOMPARE(pendingRequests(QStringLiteral("baoxian_submit")), 0);
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(m_form));
        QCOMPARE(m_app->server().count(QStringLiteral("baoxian_submit")), 0);
    }

    // The expiry day is the calendar day picked, from China's today on. The row shows each turn
    // of the wheel; the picker left without "完成" (a tap on another row) puts back the day
    // taken before.
    void theExpiryDay()
    {
        QVERIFY(open());
        pickDate();
        // The earliest day is today as ChinaDay reckons it, and pickDate leaves the picker on the
        // day after that.
        QCOMPARE(m_form->datePicker()->minimumDateTime().date(), ChinaDay::dateOf(QDateTime::currentDateTime()));
        const QString picked = m_form->showDateLabel()->text();
        QCOMPARE(picked, m_form->datePicker()->date().toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(m_form->datePicker()->date(), ChinaDay::dateOf(QDateTime::currentDateTime()).addDays(1));

        m_app->click(m_form->dateRow());
        QTRY_VERIFY(m_form->isDatePanelUp());
        // Up on the year section moves the date by one year, and the row follows at once, before
        // "完成".
        m_form->datePicker()->wheels()->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(m_form->datePicker()->wheels(), Qt::Key_Up);
        QCOMPARE(m_form->showDateLabel()->text(), m_form->datePicker()->date().toString(QStringLiteral("yyyy-MM-dd")));
        QVERIFY(m_form->showDateLabel()->text() != picked);
        // A tap on the card row closes the picker without confirming, so the row goes back to the
        // day picked before. The same tap also raises an alert, which is dismissed with "取消".
        m_app->click(m_form->cardRow());
        QTRY_VERIFY(!m_form->isDatePanelUp());
        QCOMPARE(m_form->showDateLabel()->text(), picked);
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("取消"));
    }

    // A form with only the day and the photo: every text field, sorted, with its starting value.
    void aMinimalFormOnTheWire()
    {
        QVERIFY(open());
        pickDate();
        pickPhoto(QSize(64, 48));
        // Held so the disabled state of the submit button can be seen while the request is in
        // flight.
        m_app->server().hold(QStringLiteral("baoxian_submit"));
        submit();
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("baoxian_submit")));
        QVERIFY(!m_form->guJiaButton()->isEnabled());
        const RecordedRequest request = m_app->server().last(QStringLiteral("baoxian_submit"));
        QCOMPARE(request.path, QByteArray("/index.php/App/Api/baoxian_submit.html"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));

        const QStringList names = request.partNames();
        // There are 30 text parts, sorted by name, followed by the photo as the last part.
        QCOMPARE(names.size(), 31);
        QCOMPARE(names.last(), QStringLiteral("xsz_img"));
        QStringList texts = names.mid(0, 30);
        QStringList sorted = texts;
        sorted.sort();
        QCOMPARE(texts, sorted);
        // gs_id is "0" because no company was chosen, and "select_fan" starts at "velmora". With 9
        // named parts out of 30, the other 21 must each be "0".
        const QMap<QString, QString> own{{"token", m_token},
                                         {"gs_id", "0"},
                                         {"other_company_name", ""},
                                         {"xingming", ""},
                                         {"shoujihao", ""},
                                         {"sfz_no", ""},
                                         {"cx_end_time", m_form->showDateLabel()->text()},
                                         {"select_fan", "velmora"},
                                         {"city_id", "137"}};
        for (const QString &name : texts)
            QCOMPARE(partValue(request.body, name), own.value(name, QStringLiteral("0")));
        QCOMPARE(texts.size() - own.size(), 21);

        QVERIFY(request.body.contains("name=\"xsz_img\"; filename=\"xsz_img.jpg\""));
        QCOMPARE(request.jpegPart("xsz_img.jpg").size(), QSize(64, 48));

        m_app->server().release(QStringLiteral("baoxian_submit"));
        QVERIFY(m_app->waitForAlert());
        // The button is enabled again once the reply's alert is up.
        QVERIFY(m_form->guJiaButton()->isEnabled());
    }

    // A typed company, the personal rows, a rebate and covers reach the wire, and nothing the
    // holder typed reaches the log.
    void aFilledFormOnTheWire()
    {
        QVERIFY(open());
        // Choosing listed item 2 first proves that typing a company afterwards still sends "gs_id"
        // "0".
        m_app->click(m_form->companyItems().at(2));
        QTest::mouseClick(m_form->otherBXField(), Qt::LeftButton);
        // The space and the ampersand are expected in the part exactly as typed.
        m_app->type(m_form->otherBXField(), QStringLiteral("自选 保险&公司"));
        m_app->type(m_form->nameFiled(), QStringLiteral("张三"));
        m_app->type(m_form->phoneFiled(), QStringLiteral("13812345678"));
        m_app->type(m_form->idnoField(), QStringLiteral("37010219900101123X"));
        // The tap on FLImage unchecks BFImage and sends "select_fan" as "baoxian_quanfan".
        m_app->click(m_form->rebateRow()->FLImage());
        QVERIFY(!m_form->rebateRow()->BFImage()->isChecked());
        // "cover 0" sets "xian_jqx". "cover 8" sets "xian_cshhx" and its waiver. Amount option 0
        // on row 8 is "2000". "waiver 5" sets "xian_ckzwzrx_pei" while its cover stays 0.
        run({"cover 0", "cover 8", "amount 8 0", "waiver 5"});
        pickDate();
        pickPhoto();

        // A QtMessageHandler is a plain function pointer, so the lambda cannot capture; it
        // collects into this static list, which is cleared first for repeated runs.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { logged << message; });
        submit();
        const bool arrived = m_app->server().waitForRequest(QStringLiteral("baoxian_submit"));
        QVERIFY(m_app->waitForAlert());
        // The previous handler is restored before the QVERIFY on arrived, so a failure cannot
        // leave the capturing handler installed.
        qInstallMessageHandler(previous);
        QVERIFY(arrived);
        for (const QString &line : std::as_const(logged)) {
            // The logs are checked for the identity number and the phone number as typed.
            QVERIFY2(!line.contains(QStringLiteral("37010219900101123X")), qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("13812345678")), qPrintable(line));
        }

        const QByteArray body = m_app->server().last(QStringLiteral("baoxian_submit")).body;
        const QMap<QString, QString> expected{{"gs_id", "0"},
                                              {"other_company_name", "自选 保险&公司"},
                                              {"xingming", "张三"},
                                              {"shoujihao", "13812345678"},
                                              {"sfz_no", "37010219900101123X"},
                                              {"select_fan", "baoxian_quanfan"},
                                              {"xian_jqx", "1"},
                                              {"xian_cshhx", "1"},
                                              {"xian_cshhx_pei", "1"},
                                              {"xian_cshhx_price", "2000"},
                                              {"xian_ckzwzrx", "0"},
                                              {"xian_ckzwzrx_pei", "1"}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(partValue(body, it.key()), it.value());
    }

    // Only a reply with "code" 0 ends the form; anything else keeps every entry.
    void whatEachAnswerDoes_data()
    {
        QTest::addColumn<ScriptedResponse>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        // Only "code" 0 closes the form. A text "1" refuses like a number, and each refusal shows
        // the server's own "msg".
        QTest::newRow("taken") << ScriptedResponse::json(R"({"code":0,"msg":"提交成功，请等待报价","data":""})")
                               << QStringLiteral("提交成功，请等待报价") << true;
        QTest::newRow("refused") << ScriptedResponse::json(R"({"code":1,"msg":"请选择保险公司","data":""})")
                                 << QStringLiteral("请选择保险公司") << false;
        QTest::newRow("code as text 1") << ScriptedResponse::json(R"({"code":"1","msg":"稍后再试"})")
                                        << QStringLiteral("稍后再试") << false;
        // An unreadable body, an empty body or a missing "code" gives ReplyTip::malformedMessage.
        // A 502 status or a dropped connection gives the network failure message.
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>busy</html>") << ReplyTip::malformedMessage() << false;
        QTest::newRow("empty") << ScriptedResponse::json("") << ReplyTip::malformedMessage() << false;
        QTest::newRow("no code") << ScriptedResponse::json(R"({"msg":"ok"})") << ReplyTip::malformedMessage() << false;
        QTest::newRow("server error") << ScriptedResponse::json("{}", 502) << ReplyTip::networkFailureMessage() << false;
        QTest::newRow("dropped") << ScriptedResponse::dropped() << ReplyTip::networkFailureMessage() << false;
    }

    void whatEachAnswerDoes()
    {
        QFETCH(ScriptedResponse, reply);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        QVERIFY(open());
        m_app->server().respond(QStringLiteral("baoxian_submit"), reply);
        m_app->type(m_form->nameFiled(), QStringLiteral("李四"));
        run({"cover 1"});
        pickDate();
        pickPhoto();
        const QString day = m_form->showDateLabel()->text();
        submit();
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        // Whatever the reply, the button is usable again once its alert is up.
        QVERIFY(m_form->guJiaButton()->isEnabled());
        // A QPointer tracks the form, because a closing reply destroys it.
        QPointer<NsuranceViewController> form(m_form);
        m_app->tapAlert(QStringLiteral("确定"));
        if (closes) {
            QTRY_VERIFY(!form);
            return;
        }
        // On any refusal the typed name, the day, the photo and the chosen cover all survive.
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(m_form));
        QCOMPARE(m_form->nameFiled()->text(), QStringLiteral("李四"));
        QCOMPARE(m_form->showDateLabel()->text(), day);
        QVERIFY(!m_form->cardImage().isNull());
        QVERIFY(m_form->form().hasCover(1));
        // A second tap sends again.
        submit();
        // The count of 2 shows the second tap sent a fresh request.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("baoxian_submit"), 2));
        QVERIFY(m_app->waitForAlert());
    }

    // Tab goes down the form as it is shown: the companies, the other company, the holder's
    // rows, the rebate, each kind's cover, waiver and "额度>" (where shown), then "确认方案,进行估价".
    // The form scrolls to each control and the focus stays there; passing through
    // "选择其他保险公司" leaves the chosen company chosen.
    void tabFollowsTheForm()
    {
        QVERIFY(open());
        m_app->click(m_form->companyItems().at(1));
        QCOMPARE(m_form->form().gsId(), QStringLiteral("12"));
        // The expected order is built from what is visible, so kind rows with a hidden waiver or
        // amount button contribute fewer stops.
        QList<QWidget *> expected;
        for (XZCollCell *item : m_form->companyItems())
            expected << item;
        expected << m_form->otherBXField() << m_form->nameFiled() << m_form->phoneFiled() << m_form->idnoField()
                 << m_form->dateRow() << m_form->cardRow() << m_form->rebateRow()->BFImage()
                 << m_form->rebateRow()->FLImage();
        for (DetailNsuranceCell *cell : m_form->kindCells())
            for (QWidget *control : {static_cast<QWidget *>(cell->addNsurance()), static_cast<QWidget *>(cell->isBuJiMianPei()),
                                     static_cast<QWidget *>(cell->amountButton())})
                if (control->isVisibleTo(m_form))
                    expected << control;
        expected << m_form->guJiaButton();

        m_form->companyItems().first()->setFocus(Qt::TabFocusReason);
        // Tab is pressed one time fewer than there are stops, starting on the first company, so
        // the visited list matches the expected list without its first entry.
        const QList<QWidget *> visited = m_app->tabThrough(int(expected.size()) - 1);
        // A null widget is named "nowhere", so focus lost along the way shows up in the
        // comparison.
        auto names = [](const QList<QWidget *> &widgets) {
            QStringList list;
            for (QWidget *widget : widgets)
                list << (widget ? widget->accessibleName() + QLatin1Char('/') + widget->objectName() : QStringLiteral("nowhere"));
            return list;
        };
        QCOMPARE(names(visited), names(expected.mid(1)));
        // Passing through the typed-company field did not clear the chosen company.
        QCOMPARE(m_form->form().gsId(), QStringLiteral("12"));
        QVERIFY(m_form->companyItems().at(1)->isChecked());
        // The submit button, far down the form, was scrolled into view.
        QWidget *viewport = m_form->findChild<QScrollArea *>(QStringLiteral("tableView"))->viewport();
        const QRect shown = QRect(m_form->guJiaButton()->mapTo(viewport, QPoint(0, 0)), m_form->guJiaButton()->size());
        QVERIFY(viewport->rect().contains(shown));
        // Typing a company after Tab brought the focus there does take the chosen one away.
        m_form->otherBXField()->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_form->form().gsId(), QStringLiteral("12"));
        QTest::keyClicks(m_form->otherBXField(), QStringLiteral("abc"));
        QCOMPARE(m_form->form().gsId(), QStringLiteral("0"));
        QVERIFY(!m_form->companyItems().at(1)->isChecked());
    }

    // Typing in a field far down the form keeps the keyboard when the window grows and the form,
    // kept within its shorter range, moves by itself; the person turning the wheel over the
    // form puts it away, with what was typed kept.
    void theKeyboardStaysUntilThePersonScrollsTheForm()
    {
        QVERIFY(open());
        Window *window = m_app->window();
        auto *area = m_form->findChild<QScrollArea *>(QStringLiteral("tableView"));
        QScrollBar *bar = area->verticalScrollBar();
        QLineEdit *field = m_form->idnoField();
        const QPoint middle = area->mapTo(window, area->rect().center());
        // The person turns the form down until the field is in its upper half.
        quint64 time = 10000;
        const auto fieldInSight = [&] { return field->mapTo(area->viewport(), QPoint(0, 0)).y(); };
        for (int notch = 0; notch < 40 && fieldInSight() > area->viewport()->height() / 2; ++notch)
            AppHarness::wheelAt(window, middle, QPoint(0, -120), time += 40);
        QVERIFY(bar->value() > 0);
        QVERIFY(area->viewport()->rect().contains(QRect(field->mapTo(area->viewport(), QPoint(0, 0)), field->size())));
        AppHarness::clickAt(window, field->mapTo(window, field->rect().center()));
        QTRY_VERIFY(field->hasFocus());
        const auto typeKeys = [&](const QString &text) {
            // Keys go through the window handle as a person's would; the text here is plain ASCII,
            // so toLatin1 keeps each character.
            for (const QChar c : text)
                QTest::keyClick(window->windowHandle(), c.toLatin1());
        };
        typeKeys(QStringLiteral("370102"));

        // Taller by more than the form can still scroll below the field: the form keeps within
        // its range and moves up by itself.
        const int before = bar->value();
        // The window grows by the scroll room left below plus 100. For example, with a maximum of
        // 900 and a value of 600 it grows by 400, so the shorter range can no longer hold 600 and
        // the bar must move up.
        window->resize(window->width(), window->height() + bar->maximum() - before + 100);
        QTRY_VERIFY(bar->value() < before);
        QVERIFY(field->hasFocus());
        typeKeys(QStringLiteral("19900101123X"));
        QCOMPARE(field->text(), QStringLiteral("37010219900101123X"));

        // This timestamp lies well after the last notch. Turning the wheel back up takes the focus
        // from the field, but what was typed stays.
        AppHarness::wheelAt(window, middle, QPoint(0, 120), time += 2000);
        QTRY_VERIFY(!field->hasFocus());
        QCOMPARE(field->text(), QStringLiteral("37010219900101123X"));
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(m_form));
    }

    // Esc puts the open picker away and nothing else: the form stays with what was typed; only
    // a further Esc leaves it.
    void escPutsThePickerAwayNotTheForm_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::newRow("expiry day") << QStringLiteral("date");
        QTest::newRow("amount") << QStringLiteral("amount");
    }

    void escPutsThePickerAwayNotTheForm()
    {
        QFETCH(QString, picker);
        QVERIFY(open());
        m_app->type(m_form->nameFiled(), QStringLiteral("张三"));
        m_app->click(m_form->companyItems().at(0));
        // The same steps are run for the date row and for row 1's amount button.
        QAbstractButton *opener = picker == QLatin1String("date")
                                      ? static_cast<QAbstractButton *>(m_form->dateRow())
                                      : static_cast<QAbstractButton *>(m_form->kindCells().at(1)->amountButton());
        opener->setFocus(Qt::TabFocusReason);
        // Return on the focused opener raises its panel.
        m_app->pressKey(Qt::Key_Return);
        QTRY_VERIFY(picker == QLatin1String("date") ? m_form->isDatePanelUp() : m_form->isAmountPanelUp());
        // A single Esc closes whichever panel is open and returns focus to its opener. Nothing is
        // chosen: the day stays empty, the amount title is unchanged and company 11 stays chosen.
        m_app->pressKey(Qt::Key_Escape);
        QVERIFY(!m_form->isDatePanelUp());
        QVERIFY(!m_form->isAmountPanelUp());
        QCOMPARE(m_app->topScreen(), static_cast<ViewController *>(m_form));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(opener));
        QCOMPARE(m_form->nameFiled()->text(), QStringLiteral("张三"));
        QCOMPARE(m_form->form().gsId(), QStringLiteral("11"));
        QCOMPARE(m_form->showDateLabel()->text(), QString());
        QCOMPARE(m_form->kindCells().at(1)->amountButton()->text(), QStringLiteral("额度>"));
        QPointer<NsuranceViewController> form(m_form);
        // The second Esc, with no picker open, leaves the form, which is then destroyed.
        m_app->pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!form);
    }

    // The amount picker by keyboard: the arrows choose, Enter chooses and puts it away.
    void amountsByKeyboard()
    {
        QVERIFY(open());
        // Row 6's options are the two glass origins; Space opens its panel without choosing
        // anything.
        QPushButton *amount = m_form->kindCells().at(6)->amountButton();
        amount->setFocus(Qt::TabFocusReason);
        m_app->pressKey(Qt::Key_Space);
        QTRY_VERIFY(m_form->isAmountPanelUp());
        QCOMPARE(amount->text(), QStringLiteral("额度>"));   // showing the options chose none
        // An arrow key writes the model at once: Down reaches "进口玻璃".
        m_app->pressKey(Qt::Key_Down);
        QCOMPARE(m_form->form().value(QStringLiteral("xian_blddpsx_chandi")), QStringLiteral("进口玻璃"));
        m_app->pressKey(Qt::Key_Up);
        // Up goes back to "国产玻璃", and Return confirms it and closes the panel. Focus returns to
        // the button, and the cover stays off.
        m_app->pressKey(Qt::Key_Return);
        QVERIFY(!m_form->isAmountPanelUp());
        QCOMPARE(amount->text(), QStringLiteral("国产玻璃"));
        QCOMPARE(m_form->form().value(QStringLiteral("xian_blddpsx_chandi")), QStringLiteral("国产玻璃"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(amount));
        QVERIFY(!m_form->form().hasCover(6));
    }

    // The amount picker is shown as the other pickers are: under a bar titled with the kind's
    // amount and "完成", a wheel whose rows are as high as the plate picker's, the chosen one in
    // the middle of the bar's width. "完成" takes the row shown, the first one included, and
    // puts the picker away.
    void theAmountPickerLooksLikeTheOthers()
    {
        QVERIFY(open());
        QPushButton *amount = m_form->kindCells().at(1)->amountButton();
        m_app->click(amount);
        QTRY_VERIFY(m_form->isAmountPanelUp());
        auto *sheet = m_form->findChild<PickerSheet *>(QStringLiteral("amountPanel"));
        QVERIFY(sheet);
        // QTRY because the sheet settles at the bottom of the form only after it has been raised.
        QTRY_COMPARE(sheet->y(), m_form->height() - sheet->height());
        // The sheet's title is row 1's amount title.
        QCOMPARE(sheet->title(), QStringLiteral("第三者责任险额度"));
        auto *title = sheet->findChild<QLabel *>(QStringLiteral("sheetTitle"));
        QVERIFY(title && title->isVisible() && title->text() == sheet->title());
        QVERIFY(sheet->doneButton() && sheet->doneButton()->isVisible());
        QCOMPARE(sheet->doneButton()->text(), QStringLiteral("完成"));
        QListWidget *wheel = m_form->onePickerView();
        QVERIFY(wheel->count() > 1);
        // Every wheel row has the shared picker row height and is centred.
        for (int row = 0; row < wheel->count(); ++row) {
            const QRect shown = wheel->visualItemRect(wheel->item(row));
            QCOMPARE(shown.height(), PickerWheel::RowHeight);
            QCOMPARE(wheel->item(row)->textAlignment(), int(Qt::AlignCenter));
        }
        // The same wheel as the plate picker's, in the same looks.
        QCOMPARE(wheel->property("role").toString(), QStringLiteral("pickerColumn"));
        // The wheel lies under the bar, inside the sheet.
        QVERIFY(wheel->geometry().top() >= title->parentWidget()->geometry().bottom());
        m_app->screenshot(QStringLiteral("insurance_amount_picker_sheet"));

        QCOMPARE(amount->text(), QStringLiteral("额度>"));   // showing the options chose none
        // "完成" with the wheel untouched takes row 0 as the button title and writes row 0 into
        // "xian_dszzrx_price".
        m_app->click(sheet->doneButton());
        QVERIFY(!m_form->isAmountPanelUp());
        QCOMPARE(amount->text(), wheel->item(0)->text());
        QCOMPARE(m_form->form().value(QStringLiteral("xian_dszzrx_price")), wheel->item(0)->text());
    }

    void theExplanationPage()
    {
        QVERIFY(open());
        // The right navigation item must be a QPushButton; the cast yields null otherwise.
        auto *explain = qobject_cast<QPushButton *>(m_form->navigationItem()->rightItem());
        QVERIFY(explain);
        QCOMPARE(explain->text(), QStringLiteral("保险说明"));
        m_app->click(explain);
        auto *card = m_app->top<BaoXianCard>();
        QVERIFY(card);
        QCOMPARE(card->title(), QStringLiteral("保险说明"));
        const QString text = card->textView()->toPlainText();
        // Paragraphs are separated by blank lines; there is one per kind, ten in all. The first
        // starts with "1.", and the last is indented and starts with "10.".
        const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 10);
        QVERIFY(paragraphs.first().startsWith(QStringLiteral("1.交强险+车船税\n    ")));
        QVERIFY(paragraphs.last().startsWith(QStringLiteral("    10.自燃损失险\n    ")));
        QVERIFY(card->textView()->isReadOnly());
        m_app->screenshot(QStringLiteral("insurance_explanation"));
    }
};

// QTEST_MAIN runs every private slot against a fresh application object; the .moc include supplies
// the meta-object code of the Q_OBJECT class in this .cpp.
QTEST_MAIN(TestQuoteForm)
#include "tst_quoteform.moc"
