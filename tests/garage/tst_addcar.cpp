/*
 * Drives the add-car form through AppHarness against a fake server that serves the model catalogue
 * from CarModelSteps, then checks the add_user_car request and what its reply does. Each test gets
 * a new harness from init(), so the stored defaults, the fake server and m_blockRuns start afresh.
 * Helpers open the form behind LoginGate with a block that counts its runs. filledForm() also
 * walks the brand, series and displacement lists, sets the plate picker and types a plate and VIN.
 * Tests then act by taps, real clicks, keys or wheel events, and read the form's fields, the
 * picker's position, the alert and the recorded requests.
 */
#include "CarModelSteps.h"

#include "support/AppHarness.h"
#include "support/ReplyCodes.h"
#include "support/RequestProbe.h"

#include "garage/AddCarViewController.h"
#include "garage/PickerView.h"
#include "platform/AlertController.h"
#include "platform/FormScrollArea.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

using namespace CarModelSteps;

// The add-car form: the plate and VIN as they go out, and what each reply does to the form
// and to the opener's block.
class TestAddCar : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // Counts runs of the block handed to the form in openForm(). replies() expects 1 after an
    // accepted add and 0 otherwise.
    int m_blockRuns = 0;
    // Stored as the "username" default in init(), and expected back as the token pair of each
    // add_user_car request.
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");

    // True once the picker's bottom edge sits on the form's bottom edge, that is, fully raised.
    // The picker gets there over time, so callers poll this with QTRY_VERIFY.
    static bool pickerInPlace(AddCarViewController *form)
    {
        return form->carPicker()->y() == form->height() - form->carPicker()->height();
    }

    // Selects tab 2 and pushes a new form through LoginGate from the current top screen. It
    // returns the AddCarViewController found on top, and the block set here only bumps
    // m_blockRuns.
    AddCarViewController *openForm()
    {
        m_app->tabBar()->setSelectedIndex(2);
        auto *form = new AddCarViewController;
        form->setBlock([this] { ++m_blockRuns; });
        LoginGate::push(m_app->topScreen(), form);
        return m_app->top<AddCarViewController>();
    }

    // A form with a model chosen (displacement 20202) and a plate and VIN typed.
    AddCarViewController *filledForm()
    {
        // Rows 1, 1, 1 take the second entry of each catalogue reply: brand 22, series 202 and
        // displacement 20202. A failed step returns nullptr, which replies() checks.
        AddCarViewController *form = openForm();
        if (!chooseModel(*m_app, form, 1, 1, 1))
            return nullptr;
        // Place row 12 and letter row 2 are the same prefix that the first
        // plateGoesOutAsChosenAndTyped row and theKeyboardAddsACar use.
        form->carPicker()->selectRow(12, 0);
        form->carPicker()->selectRow(2, 1);
        m_app->type(form->carCardNumber(), QStringLiteral("12345"));
        m_app->type(form->carNumber(), QStringLiteral("A1B2C3"));
        return form;
    }

private slots:
    void init()
    {
        // The field belongs to the test object, which outlives each test, so it is reset here and
        // not by the new harness.
        m_blockRuns = 0;
        m_app = std::make_unique<AppHarness>();
        // Both defaults are stored before launch(), so they are already in place when the app
        // starts.
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->launch();
        // Registered after launch. chooseModel() depends on these catalogue replies.
        serveCatalogue(m_app->server());
    }

    // Destroys the harness after each test, so the next init() builds the app and its server anew.
    void cleanup() { m_app.reset(); }

    void plateGoesOutAsChosenAndTyped_data()
    {
        QTest::addColumn<int>("placeRow");
        QTest::addColumn<int>("letterRow");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("vin");
        QTest::addColumn<QByteArray>("carNo");
        // Each row gives picker rows and typed text against the exact car_no bytes: the prefix
        // from the picker followed by the plate as typed, percent-encoded.
        QTest::newRow("鲁 B 12345") << 12 << 2 << QStringLiteral("12345") << QStringLiteral("A1B2C3")
                                   << QByteArray("%E9%B2%81B12345");
        // Rows 0 and 0 are not selected at all, so the button keeps "选择>" and car_no starts with
        // two encoded spaces where the prefix would be.
        QTest::newRow("no prefix chosen") << 0 << 0 << QStringLiteral("12345") << QStringLiteral("a1b2c3")
                                          << QByteArray("%20%2012345");
        // Typed text with spaces and "&" goes out untrimmed and with its case unchanged. Only its
        // bytes are percent-encoded.
        QTest::newRow("last rows, typed as is") << 31 << 26 << QStringLiteral(" z 9&") << QStringLiteral("12")
                                                << QByteArray("%E7%90%BCZ%20z%209%26");
    }
    void plateGoesOutAsChosenAndTyped()
    {
        QFETCH(int, placeRow);
        QFETCH(int, letterRow);
        QFETCH(QString, typed);
        QFETCH(QString, vin);
        QFETCH(QByteArray, carNo);
        AddCarViewController *form = openForm();
        // The picker columns hold 32 places and 27 letters, so rows 31 and 26 in the data are the
        // last ones.
        QCOMPARE(AddCarViewController::placeArr().size(), 32);
        QCOMPARE(AddCarViewController::letterArr().size(), 27);
        QCOMPARE(form->carPicker()->titleForRow(31, 0), QStringLiteral("琼"));
        QCOMPARE(form->carPicker()->titleForRow(26, 1), QStringLiteral("Z"));
        QVERIFY(chooseModel(*m_app, form, 1, 1, 1));

        // Selecting is skipped when both rows are 0, so that row checks the button's initial text.
        // Otherwise the button must read place() + letter().
        if (placeRow > 0 || letterRow > 0) {
            form->carPicker()->selectRow(placeRow, 0);
            form->carPicker()->selectRow(letterRow, 1);
            QCOMPARE(form->chooseButton()->text(), form->place() + form->letter());
        } else {
            QCOMPARE(form->chooseButton()->text(), QStringLiteral("选择>"));
        }
        m_app->type(form->carCardNumber(), typed);
        m_app->type(form->carNumber(), vin);
        m_app->click(form->addCarButton());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("add_user_car")));
        // The VIN is expected encoded by QUrl::toPercentEncoding with "/" and "?" left as they
        // are. The four pairs must match in this order, with pailiang_id taken from the chosen
        // displacement and the token from init().
        QCOMPARE(m_app->server().last(QStringLiteral("add_user_car")).rawPairs(),
                 (QList<QByteArray>{"car_no=" + carNo, "car_vin=" + QUrl::toPercentEncoding(vin, "/?"),
                                    "pailiang_id=20202", "token=" + m_token.toLatin1()}));
    }

    void nothingHappensBeforeAModelIsChosen()
    {
        AddCarViewController *form = openForm();
        m_app->type(form->carCardNumber(), QStringLiteral("12345"));
        // With no model chosen, the button sends nothing, raises no alert and leaves the form on
        // top, even with a plate typed.
        m_app->click(form->addCarButton());
        QCOMPARE(pendingRequests(QStringLiteral("add_user_car")), 0);
        QVERIFY(!m_app->alert());
        QCOMPARE(m_app->topScreen(), form);
    }

    // Only a reply saying "code" 0 adds a car: then "确定" runs the block once and closes the
    // form. Anything else leaves the form open with what was typed, and the block unrun.
    void replies_data()
    {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("accepted");
        // The message expected for bodies that cannot be read as a reply carrying a code: not
        // JSON, empty, or without "code".
        const QString unreadable = QStringLiteral("服务器返回异常，请稍后重试");
        // The message expected for non-200 statuses and dropped connections. The 500 row carries a
        // success body, so the status decides before the body does.
        const QString network = QStringLiteral("网络异常，请稍后重试");
        QTest::newRow("accepted") << ScriptedResponse::json(R"({"code":0,"msg":"添加成功","data":""})")
                                  << QStringLiteral("添加成功") << true;
        QTest::newRow("refused") << ScriptedResponse::json(R"({"code":1,"msg":"车牌号格式不正确","data":""})")
                                 << QStringLiteral("车牌号格式不正确") << false;
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>502</html>") << unreadable << false;
        QTest::newRow("empty body") << ScriptedResponse::json(QByteArray()) << unreadable << false;
        QTest::newRow("no code") << ScriptedResponse::json(R"({"msg":"ok"})") << unreadable << false;
        QTest::newRow("server error") << ScriptedResponse::json(R"({"code":0,"msg":"添加成功"})", 500) << network << false;
        QTest::newRow("connection dropped") << ScriptedResponse::dropped() << network << false;
        // One row for each entry of replyCodes(), each replied with the message "答复". Only entries
        // with zero set count as accepted.
        for (const ReplyCode &code : replyCodes())
            QTest::addRow("code %s", code.name) << ScriptedResponse::json(code.reply("答复", "\"\""))
                                                << QStringLiteral("答复") << code.zero;
    }
    void replies()
    {
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, message);
        QFETCH(bool, accepted);
        m_app->server().respond(QStringLiteral("add_user_car"), response);
        AddCarViewController *form = filledForm();
        QVERIFY(form);
        // Created before the click, so it counts only the reply to this add_user_car request.
        FinishedReplies finished;
        m_app->click(form->addCarButton());
        // Waits for exactly one finished reply, so the alert checks below see the form after it
        // has handled the reply.
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("add_user_car")) == 1; }));

        if (message.isNull()) {
            QVERIFY(!m_app->alert());
        } else {
            QVERIFY(m_app->alert());
            QCOMPARE(m_app->alert()->title(), QString());
            QCOMPARE(m_app->alert()->message(), message);
            QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
            // The block must not run before the alert's only button is tapped.
            QCOMPARE(m_blockRuns, 0);
            m_app->tapAlert(QStringLiteral("确定"));
        }
        QCOMPARE(m_blockRuns, accepted ? 1 : 0);
        if (accepted) {
            // When accepted, the form is popped, leaving one view controller on the navigation
            // stack.
            QCOMPARE(m_app->navigation()->viewControllers().size(), 1);
            return;
        }
        QCOMPARE(m_app->topScreen(), form);
        // When not accepted, the plate and the model label stay as filledForm() left them.
        QCOMPARE(form->carCardNumber()->text(), QStringLiteral("12345"));
        QCOMPARE(form->carType2()->text(), QStringLiteral("凯美瑞2.5L 双擎"));
    }

    // The keyboard reaches every control in the order shown, and with the model chosen adds a
    // car: the plate's prefix from the picker (the arrows choose, Tab goes to the letters,
    // Enter puts it away), then the plate and the VIN typed, then Enter on "认证车辆".
    void theKeyboardAddsACar()
    {
        AddCarViewController *form = openForm();
        QVERIFY(chooseModel(*m_app, form, 1, 1, 1));
        // Starting from the first form row, Tab must visit each other control once, in the order
        // shown.
        form->row(0)->setFocus(Qt::TabFocusReason);
        QCOMPARE(m_app->tabThrough(5),
                 (QList<QWidget *>{form->row(1), form->chooseButton(), form->carCardNumber(), form->carNumber(),
                                   form->addCarButton()}));

        form->chooseButton()->setFocus(Qt::TabFocusReason);
        // Space on the focused button raises the plate picker.
        m_app->pressKey(Qt::Key_Space);
        QVERIFY(form->isPickerUp());
        // Twelve Downs from row 0 land on place row 12. Tab moves to the letter column, two Downs
        // land on letter row 2, and Return lowers the picker with "鲁B" on the button.
        for (int i = 0; i < 12; ++i)
            m_app->pressKey(Qt::Key_Down);
        m_app->pressKey(Qt::Key_Tab);
        m_app->pressKey(Qt::Key_Down);
        m_app->pressKey(Qt::Key_Down);
        m_app->pressKey(Qt::Key_Return);
        QVERIFY(!form->isPickerUp());
        QCOMPARE(form->chooseButton()->text(), QStringLiteral("鲁B"));
        // Focus stays on the button after the picker goes away, so the next Tab reaches the plate
        // field.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->chooseButton()));

        m_app->pressKey(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12345"));
        m_app->pressKey(Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A1B2C3"));
        // This Tab reaches "认证车辆", and Return on it sends the request.
        m_app->pressKey(Qt::Key_Tab);
        m_app->pressKey(Qt::Key_Return);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("add_user_car")));
        const RecordedRequest sent = m_app->server().last(QStringLiteral("add_user_car"));
        // formValue() compares the decoded value, unlike the raw pairs checked in
        // plateGoesOutAsChosenAndTyped.
        QCOMPARE(sent.formValue(QStringLiteral("car_no")), QStringLiteral("鲁B12345"));
        QCOMPARE(sent.formValue(QStringLiteral("car_vin")), QStringLiteral("A1B2C3"));
    }

    // Esc puts the plate picker away and keeps the form; a tap on the plate row is a tap on
    // its field.
    void escPutsThePlatePickerAway()
    {
        AddCarViewController *form = openForm();
        // The VIN is typed first, so the test can show that Esc keeps what was typed.
        m_app->type(form->carNumber(), QStringLiteral("A1B2C3"));
        m_app->click(form->chooseButton());
        QVERIFY(form->isPickerUp());
        m_app->pressKey(Qt::Key_Escape);
        QVERIFY(!form->isPickerUp());
        QCOMPARE(m_app->topScreen(), form);
        QCOMPARE(form->carNumber()->text(), QStringLiteral("A1B2C3"));
        // Waits until the picker is hidden before tapping row 2, which must then give the plate
        // field focus.
        QTRY_VERIFY(!form->carPicker()->isVisible());
        QVERIFY(tapFormRow(*m_app, form, 2));
        QVERIFY(form->carCardNumber()->hasFocus());
    }

    // A click on the plate field while the plate picker is up puts the picker away and gives
    // the field the keyboard, so the digits typed next land in it, however the picker came up
    // and whatever had the keyboard before.
    void clickingThePlateFieldTakesTheKeyboard_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("opened by a click") << QStringLiteral("click");
        QTest::newRow("opened by the keyboard") << QStringLiteral("keyboard");
        QTest::newRow("opened while the VIN was typed") << QStringLiteral("typing");
    }
    void clickingThePlateFieldTakesTheKeyboard()
    {
        QFETCH(QString, opened);
        AddCarViewController *form = openForm();
        // Real clicks through clickAt() need the window to be active for focus to move.
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        // Each branch raises the picker a different way. In the "typing" case the VIN field is
        // clicked first, so it holds the keyboard when the picker comes up.
        if (opened == QLatin1String("keyboard")) {
            QVERIFY(AppHarness::tabTo(form->chooseButton()));
            m_app->pressKey(Qt::Key_Space);
        } else {
            if (opened == QLatin1String("typing"))
                AppHarness::clickAt(m_app->window(), form->carNumber()->mapTo(m_app->window(), QPoint(10, 10)));
            AppHarness::clickAt(m_app->window(), form->chooseButton()->mapTo(m_app->window(), form->chooseButton()->rect().center()));
        }
        QVERIFY(form->isPickerUp());
        // The Down press waits until the picker is fully raised, then moves its selection before
        // the plate field is clicked.
        QTRY_VERIFY(pickerInPlace(form));
        m_app->pressKey(Qt::Key_Down);

        QLineEdit *plate = form->carCardNumber();
        // The click lands on the plate field's centre, mapped into window coordinates, as a
        // person's click would.
        AppHarness::clickAt(m_app->window(), plate->mapTo(m_app->window(), plate->rect().center()));
        QVERIFY(!form->isPickerUp());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(plate));
        // Falls back to the window when nothing has focus, so the keys still have a target and the
        // plate check below reports the miss.
        QWidget *typedInto = QApplication::focusWidget() ? QApplication::focusWidget() : m_app->window();
        QTest::keyClicks(typedInto, QStringLiteral("12345"));
        QCOMPARE(plate->text(), QStringLiteral("12345"));
        QCOMPARE(form->chooseButton()->text(), QStringLiteral("京 "));
    }

    void plateButtonRaisesPickerAndScrollingPutsItAway()
    {
        AddCarViewController *form = openForm();
        // The picker starts with its top at the form's height, below what the form shows.
        QCOMPARE(form->carPicker()->y(), form->height());
        form->carCardNumber()->setFocus();
        m_app->click(form->chooseButton());
        QVERIFY(form->isPickerUp());
        // Raising the picker takes focus from the plate field.
        QVERIFY(!form->carCardNumber()->hasFocus());
        // The picker moves to height - PickerHeight over time, hence the wait.
        QVERIFY(AppHarness::waitFor([&] {
            return form->carPicker()->y() == form->height() - AddCarViewController::PickerHeight;
        }));

        form->carNumber()->setFocus();
        QWidget *viewport = form->tableView()->viewport();
        // One wheel notch down (angle delta -120) is sent straight to the table's viewport.
        QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        // The scroll lowers the picker and takes focus from the VIN field as well. The picker then
        // returns to its starting y.
        QVERIFY(!form->isPickerUp());
        QVERIFY(!form->carNumber()->hasFocus());
        QVERIFY(AppHarness::waitFor([&] { return form->carPicker()->y() == form->height(); }));
    }
};

// Builds main() for TestAddCar. The .moc include supplies the meta-object code for the Q_OBJECT
// class declared in this .cpp.
QTEST_MAIN(TestAddCar)
#include "tst_addcar.moc"
