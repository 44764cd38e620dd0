/*
 * Checks that a key or click pressed before a question or screen arrived does not answer it. For
 * each named road, prepare launches the app with scripted server replies, opens the road's screen,
 * fills its form and returns a Road: the control to press, a check that the press's effect has
 * come, and a check that something answered that effect. The key test sends Enter at a chosen
 * event time and replays timed press, release and auto-repeat steps from the data table; the mouse
 * test clicks twice at fixed offsets. Both then drain pending events and expect the effect to have
 * come and nothing to have answered it, except the rows that pause past the double-press interval,
 * which must answer.
 */
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "garage/CarModelSteps.h"
#include "insurance/InsuranceFixtures.h"
#include "insurance/QuoteFormSteps.h"

#include "account/LoginViewController.h"
#include "account/MoreViewController.h"
#include "account/PersonHeaderView.h"
#include "account/PersonViewController.h"
#include "account/ZhuCeViewController.h"
#include "forum/FaTieVC.h"
#include "forum/KWInputBar.h"
#include "forum/ScrollewVC.h"
#include "forum/WritingDetail.h"
#include "garage/AddCarViewController.h"
#include "garage/PickerView.h"
#include "insurance/NsuranceViewController.h"
#include "orders/DetailBaoYangList.h"
#include "orders/NewVIPViewController.h"
#include "orders/PingLunViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PictureButton.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// A question is answered, and a screen acts, only on a key pressed after it came. Enter on a
// control brings an alert, a screen back in front, or the control itself put to another use;
// the held Enter's repeats and release, or a second Enter within the double-press interval,
// reach nothing of what came. An Enter a moment later does what it always did.
class TestFrontKeys : public QObject
{
    Q_OBJECT

    static inline const QString Token = QStringLiteral("0123456789abcdef-frontkeys");
    // Made in init and destroyed in cleanup, so every row starts from a new application.
    std::unique_ptr<AppHarness> m_app;
    // Directory whose path the quote form's steps receive as the place for their photos.
    QTemporaryDir m_photos;

    // The control Enter presses, what comes after it, and whether what came took an Enter.
    struct Road
    {
        // A QPointer, so a control deleted before the press reads as null and fails
        // QVERIFY(prepared.control).
        QPointer<QWidget> control;
        // True once the control's own effect is visible: an alert, a screen back in front, or the
        // control showing its next use.
        std::function<bool()> came;
        // True once something has acted on what came, e.g. the alert gone or the next screen
        // pushed.
        std::function<bool()> answered;
    };

    // Stores the defaults before launching, adding the username token only for a logged-in start,
    // and scripts index_data. FinishedReplies is created before launchToTabBar so it counts that
    // reply; waiting for it keeps its later arrival from landing during the key steps. A failed
    // QVERIFY here returns only from launch, which is why the test checks currentTestFailed after
    // prepare.
    void launch(bool loggedIn)
    {
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        if (loggedIn)
            m_app->setStoredDefault(QStringLiteral("username"), Token);
        m_app->server().respond(QStringLiteral("index_data"),
                                ScriptedResponse::json(R"({"code":0,"data":{"user":"13800000000",
                                                           "car_info":{"car_no":"鲁A12345"}}})"));
        FinishedReplies finished;
        m_app->launchToTabBar();
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("index_data")) >= 1; }));
    }

    bool alertSays(const QString &message) const
    {
        // False while no alert is shown, so a missing alert never matches.
        return m_app->alert() && m_app->alert()->message() == message;
    }

    template <class T> T *push(T *screen)
    {
        // Pushes from whatever screen is on top, then returns the new top screen typed as T.
        LoginGate::push(m_app->topScreen(), screen);
        return m_app->top<T>();
    }

    // Opens the road's screen, gives its control the focus and scripts the server.
    Road prepare(const QString &road)
    {
        // Both logout roads start logged in; asked is the confirmation alert and answered means
        // the login flag was cleared.
        if (road.startsWith(QStringLiteral("退出登录"))) {
            launch(true);
            const auto asked = [this] { return alertSays(QStringLiteral("确定要退出登录吗?")); };
            const auto loggedOut = [] { return !IsLogin::sharedManager()->isLog; };
            if (road.endsWith(QStringLiteral("菜单"))) {
                auto *menu = push(qobject_cast<MoreViewController *>(Screens::create(QStringLiteral("MoreViewController"))));
                TableView *rows = menu->tableView();
                rows->setFocus(Qt::TabFocusReason);
                // The table itself is the control, with row 2 current so Enter acts on that row.
                rows->setCurrentIndex(rows->model()->index(2, 0));
                return {rows, asked, loggedOut};
            }
            // The other logout road goes through the third tab, opens section 3 and scrolls the
            // exit row into view; the exit button is only looked up once it is visible.
            m_app->tabBar()->setSelectedIndex(2);
            auto *person = m_app->top<PersonViewController>();
            m_app->click(person->button3());
            TableView *table = person->tableView3();
            table->scrollTo(table->model()->index(PersonViewController::ExitRow, 0));
            if (!AppHarness::waitFor([person] { return person->exitButton() && person->exitButton()->isVisible(); }))
                return {};
            return {person->exitButton(), asked, loggedOut};
        }
        if (road == QStringLiteral("升级VIP")) {
            launch(true);
            const QString refusal = QStringLiteral("您的爱车已是VIP会员，无需重复购买");
            // The server refuses with code 1, so came is the refusal alert and answered means the
            // alert was dismissed.
            m_app->server().respond(QStringLiteral("order_info_submit"),
                                    ScriptedResponse::json(R"({"code":1,"msg":")" + refusal.toUtf8() + R"(","data":""})"));
            m_app->tabBar()->setSelectedIndex(1);
            return {m_app->top<NewVIPViewController>()->upgradeButton(), [this, refusal] { return alertSays(refusal); },
                    [this] { return !m_app->alert(); }};
        }
        if (road == QStringLiteral("确认方案,进行估价")) {
            launch(true);
            m_app->server().respond(QStringLiteral("baoxian_info"), ScriptedResponse::json(InsuranceFixtures::info()));
            m_app->server().respond(QStringLiteral("baoxian_submit"),
                                    ScriptedResponse::json(R"({"code":0,"msg":"提交成功，请等待报价","data":""})"));
            m_app->tabBar()->setSelectedIndex(2);
            FinishedReplies finished;
            auto *form = push(new NsuranceViewController);
            // The form is filled only after exactly one baoxian_info reply has finished; a failed
            // wait returns an empty Road.
            if (!AppHarness::waitFor([&] { return finished.count(QStringLiteral("baoxian_info")) == 1; }))
                return {};
            QuoteFormSteps::fillMinimalQuote(*m_app, form, m_photos.path());
            return {form->guJiaButton(), [this] { return alertSays(QStringLiteral("提交成功，请等待报价")); },
                    [this] { return !m_app->alert(); }};
        }
        if (road == QStringLiteral("认证车辆")) {
            launch(true);
            CarModelSteps::serveCatalogue(m_app->server());
            m_app->server().respond(QStringLiteral("add_user_car"),
                                    ScriptedResponse::json(R"({"code":0,"msg":"添加成功","data":""})"));
            m_app->tabBar()->setSelectedIndex(2);
            auto *form = push(new AddCarViewController);
            // The form gets a no-op action input.
            form->setBlock([] {});
            // Returns an empty Road when choosing the model fails, which later fails on the null
            // control.
            if (!CarModelSteps::chooseModel(*m_app, form, 1, 1, 1))
                return {};
            form->carPicker()->selectRow(12, 0);
            form->carPicker()->selectRow(2, 1);
            // Both number fields are typed through the harness before the add button becomes the
            // control.
            m_app->type(form->carCardNumber(), QStringLiteral("12345"));
            m_app->type(form->carNumber(), QStringLiteral("A1B2C3"));
            return {form->addCarButton(), [this] { return alertSays(QStringLiteral("添加成功")); },
                    [this] { return !m_app->alert(); }};
        }
        if (road == QStringLiteral("发送")) {
            launch(true);
            auto *detail = new WritingDetail;
            detail->idStr = QStringLiteral("1017");
            detail->titleText = QStringLiteral("机油多久换一次");
            push(detail);
            KWInputBar *bar = detail->inputBar();
            QTest::mouseClick(bar->textField()->viewport(), Qt::LeftButton);
            // This text is expected to be refused with the length message built from
            // WritingDetail's limits, so the send button's effect is that alert.
            QTest::keyClicks(bar->textField(), QStringLiteral("too short"));
            const QString refusal = QStringLiteral("回复内容需在%1到%2字之间")
                                        .arg(WritingDetail::MinReplyLength)
                                        .arg(WritingDetail::MaxReplyLength);
            return {bar->sendBtn(), [this, refusal] { return alertSays(refusal); }, [this] { return !m_app->alert(); }};
        }
        if (road == QStringLiteral("登录") || road == QStringLiteral("注册")) {
            launch(false);
            m_app->tabBar()->setSelectedIndex(2);
            auto *person = m_app->top<PersonViewController>();
            m_app->click(person->headerView()->nameLabel());
            auto *login = m_app->top<LoginViewController>();
            // Came means the person screen is back on top and logged in; answered means the action
            // sheet was opened over it.
            const auto back = [this, person] { return m_app->topScreen() == person && IsLogin::sharedManager()->isLog; };
            // The photo sheet of "更换头像".
            const auto sheet = [this] {
                return m_app->alert() && m_app->alert()->style() == AlertController::Style::ActionSheet;
            };
            if (road == QStringLiteral("登录")) {
                // The login reply carries the token as a JSON string.
                m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::ok('"' + Token.toUtf8() + '"'));
                m_app->type(login->username(), QStringLiteral("13800000000"));
                m_app->type(login->password(), QStringLiteral("secret1"));
                return {login->loginButton(), back, sheet};
            }
            m_app->server().respond(QStringLiteral("reg_user"), ScriptedResponse::ok('"' + Token.toUtf8() + '"'));
            // The registration form is reached through the login screen's "zhuceButton"; if it is
            // not on top the road fails with an empty Road.
            m_app->click(login->findChild<QPushButton *>(QStringLiteral("zhuceButton")));
            auto *form = m_app->top<ZhuCeViewController>();
            if (!form)
                return {};
            // Fields are typed in this order, the two password fields with the same text.
            for (const auto &[field, text] : {std::pair{form->phone(), QStringLiteral("13900000001")},
                                              std::pair{form->imgNumber(), QStringLiteral("AB12")},
                                              std::pair{form->mesNumber(), QStringLiteral("123456")},
                                              std::pair{form->passwordOne(), QStringLiteral("secret1")},
                                              std::pair{form->passwordTwo(), QStringLiteral("secret1")}})
                m_app->type(field, text);
            return {form->yesButton(), back, sheet};
        }
        if (road == QStringLiteral("完成")) {
            launch(true);
            // The post endpoint is scripted by path, replying with a "core" key.
            m_app->server().respond(QStringLiteral("/forum/post.php"), ScriptedResponse::json(R"({"core":1})"));
            auto *forum = push(new ScrollewVC);
            // The forum's right navigation item is a button; clicking it pushes the posting form.
            m_app->click(qobject_cast<QAbstractButton *>(forum->navigationItem()->rightItem()));
            auto *form = m_app->top<FaTieVC>();
            if (!form)
                return {};
            QTest::mouseClick(form->titleField(), Qt::LeftButton);
            QTest::keyClicks(form->titleField(), QStringLiteral("title"));
            QTest::mouseClick(form->infoView()->viewport(), Qt::LeftButton);
            QTest::keyClicks(form->infoView(), QStringLiteral("what oil for winter"));
            // Came means the forum is back on top; answered means a posting form is on top again.
            return {form->doneButton(), [this, forum] { return m_app->topScreen() == forum; },
                    [this] { return m_app->top<FaTieVC>() != nullptr; }};
        }
        // "确认照片": the order moves on to its comment once the photos are confirmed.
        if (road != QStringLiteral("确认照片"))
            return {};
        launch(true);
        // Builds an order reply whose baoyang_status is the given raw JSON value.
        const auto order = [](const QByteArray &status) {
            const QByteArray data = "{\"order_sn\":\"VM9\",\"baoyang_status\":" + status
                                    + ",\"baoyang_status_str\":\"状态\",\"shifu_price\":\"168.00\"}";
            return ScriptedResponse::ok(data);
        };
        // Status "6" is served first; the button must read "确认照片" and be enabled before it becomes
        // the control.
        m_app->server().respond(QStringLiteral("get_user_orders_info"), order("6"));
        m_app->tabBar()->setSelectedIndex(2);
        auto *detail = qobject_cast<DetailBaoYangList *>(
            Screens::create(QStringLiteral("DetailBaoYangList"), {{QStringLiteral("bookid"), QStringLiteral("9001")},
                                                                  {QStringLiteral("block"), QVariant::fromValue(ScreenBlock([] {}))}}));
        push(detail);
        QPushButton *button = detail->tiJiaoButton();
        if (!AppHarness::waitFor([button] { return button->isEnabled() && button->text() == QStringLiteral("确认照片"); }))
            return {};
        // Scripted only after the first fetch, so the confirmation is followed by a fetch
        // returning status "7", which turns the button into "评论".
        m_app->server().respond(QStringLiteral("confirm_pic"), ScriptedResponse::ok());
        m_app->server().respond(QStringLiteral("get_user_orders_info"), order("7"));
        // Answered means the comment screen was pushed, i.e. a later Enter pressed "评论".
        return {button, [button] { return button->isEnabled() && button->text() == QStringLiteral("评论"); },
                [this] { return m_app->top<PingLunViewController>() != nullptr; }};
    }

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup() { m_app.reset(); }

    // Steps after the first press of Enter: "P", "R" or "A" (press, release, repeat) and the
    // time in ms after that press, "I" being the double-press interval; "W" waits for what the
    // press brings.
    void aKeyFromBeforeAnswersNothing_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("answered");
        // Each row replays these steps with times measured from the first press; none of them may
        // answer.
        const QList<QPair<const char *, QStringList>> timings{
            {"second Enter at once", {"R 80", "W", "P 200", "R 280"}},
            {"Enter held 1.2 s", {"W", "A 500", "A 600", "A 700", "A 800", "A 900", "A 1000", "A 1100", "R 1200"}}};
        for (const char *road : {"退出登录, 更多", "退出登录, 菜单", "升级VIP", "确认方案,进行估价", "认证车辆", "发送", "登录",
                                 "注册", "完成", "确认照片"}) {
            for (const auto &[timing, steps] : timings)
                QTest::addRow("%s, %s", road, timing) << QString::fromUtf8(road) << steps << false;
            // The second press comes 100 ms after the double-press interval and is expected to
            // answer.
            QTest::addRow("%s, second Enter after a pause", road)
                << QString::fromUtf8(road) << QStringList{"R 80", "W", "P I+100", "R I+180"} << true;
        }
    }
    void aKeyFromBeforeAnswersNothing()
    {
        QFETCH(QString, road);
        QFETCH(QStringList, steps);
        QFETCH(bool, answered);
        const Road prepared = prepare(road);
        // A QVERIFY failing inside prepare only leaves prepare, so the test stops here instead of
        // pressing Enter.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(prepared.control);
        prepared.control->setFocus(Qt::TabFocusReason);
        // Came must still be false before the press, or a later true would prove nothing.
        QVERIFY(!prepared.came());

        QWidget *window = m_app->window();
        // All steps use event timestamps counted from this value, so the double-press interval is
        // measured on the events themselves rather than on how long the test takes to run.
        const quint64 start = AppHarness::nextEventTime();
        AppHarness::keyAt(window, QEvent::KeyPress, Qt::Key_Return, start);
        for (const QString &step : std::as_const(steps)) {
            // "W" waits for the first press's effect before the remaining steps are sent; every
            // other step goes to keyStepAt with the same start.
            if (step == QLatin1String("W"))
                QVERIFY(AppHarness::waitFor(prepared.came));
            else
                AppHarness::keyStepAt(window, Qt::Key_Return, start, step);
        }
        if (answered) {
            QVERIFY(AppHarness::waitFor(prepared.answered));
            return;
        }
        // Whatever is still to come of the keys has come.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(prepared.came());
        QVERIFY(!prepared.answered());
    }

    // The same with the mouse: a double click on the control is one tap, also where its first
    // click brings what lies under the second (the bar's "发帖" where "完成" was, "评论" where
    // "确认照片" was), the server answering between the two.
    void aDoubleClickAnswersNothing_data()
    {
        QTest::addColumn<QString>("road");
        for (const char *road : {"退出登录, 更多", "升级VIP", "认证车辆", "登录", "完成", "确认照片"})
            QTest::newRow(road) << QString::fromUtf8(road);
    }
    void aDoubleClickAnswersNothing()
    {
        QFETCH(QString, road);
        const Road prepared = prepare(road);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(prepared.control);
        QVERIFY(AppHarness::waitFor([&] { return prepared.control->isVisible(); }));
        QWidget *window = m_app->window();
        // The events go to the window at the control's centre, so the second click reaches
        // whatever lies at that point after the first click.
        const QPoint at = prepared.control->mapTo(window, prepared.control->rect().center());
        QVERIFY(window->rect().contains(at));
        const quint64 start = AppHarness::nextEventTime();
        // First click at 0 and 60 ms, then a wait for its effect, then a second click at 120 and
        // 180 ms after the same start.
        AppHarness::mouseAt(window, QEvent::MouseButtonPress, at, start);
        AppHarness::mouseAt(window, QEvent::MouseButtonRelease, at, start + 60);
        QVERIFY(AppHarness::waitFor(prepared.came));
        AppHarness::mouseAt(window, QEvent::MouseButtonPress, at, start + 120);
        AppHarness::mouseAt(window, QEvent::MouseButtonRelease, at, start + 180);
        // Pending events are drained before checking that the effect came and the second click
        // answered nothing.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(prepared.came());
        QVERIFY(!prepared.answered());
    }
};

QTEST_MAIN(TestFrontKeys)
#include "tst_frontkeys.moc"
