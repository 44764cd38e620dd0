#include "support/AppHarness.h"
#include "support/SheetSteps.h"

#include "platform/AlertController.h"
#include "platform/ButtonKeys.h"
#include "platform/CoveringWindow.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PaymentCashier.h"
#include "platform/SlidingPanel.h"
#include "platform/SwitchButton.h"
#include "platform/TabBarController.h"
#include "platform/WaitingControl.h"
#include "platform/Window.h"
#include "shell/AppLinks.h"
#include "shell/CustomPopAlertView.h"
#include "shops/QMAlert.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {
// A screen with what keys and clicks can reach: a button that counts its presses, a text
// field, a list, and a picker that slides up from the bottom.
class FormScreen : public ViewController
{
public:
    explicit FormScreen(const QString &title)
    {
        setTitle(title);
        button = new QPushButton(QStringLiteral("打开"), this);
        field = new QLineEdit(this);
        list = new QListWidget(this);
        list->addItems({QStringLiteral("一"), QStringLiteral("二")});
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(button);
        layout->addWidget(field);
        layout->addWidget(list);
        connect(button, &QPushButton::clicked, this, [this] { ++presses; });
        picker = new SlidingPanel(this);
        auto *choices = new QListWidget(picker);
        choices->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
        auto *more = new QListWidget(picker);
        more->addItems({QStringLiteral("子"), QStringLiteral("丑")});
        auto *columns = new QHBoxLayout(picker);
        columns->addWidget(choices);
        columns->addWidget(more);
    }

    QPushButton *button;
    QLineEdit *field;
    QListWidget *list;
    SlidingPanel *picker;
    int presses = 0;
};
} // namespace

// The keyboard and the mouse of a desktop: alerts, pop-ups and sheets hold the keyboard while
// they are shown, Esc, Alt+Left and the mouse's back button go back on a navigation stack, and
// the focus comes back where it was when what covered it goes.
class TestKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    std::unique_ptr<Window> m_window;
    NavigationController *m_stack = nullptr;
    FormScreen *m_root = nullptr;
    FormScreen *m_pushed = nullptr;

    // A window with two screens on its stack, the pushed one on top; rootFocus has the focus
    // on the root screen when the other is pushed.
    void showTwoScreens(const std::function<QWidget *(FormScreen *)> &rootFocus = nullptr)
    {
        m_window = std::make_unique<Window>();
        m_root = new FormScreen(QStringLiteral("首页"));
        m_stack = new NavigationController(m_root);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        if (rootFocus)
            rootFocus(m_root)->setFocus(Qt::TabFocusReason);
        m_pushed = new FormScreen(QStringLiteral("详情"));
        m_stack->pushViewController(m_pushed, false);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    QPoint centreOf(QWidget *widget) const { return widget->mapTo(m_window.get(), widget->rect().center()); }

    // Keys as the window system sends them to the window, 40 ms apart from at on: "P", "R" or "A"
    // (press, release, a repeat while held), the key ("Shift", "Tab", "A", "1" or "Return"), and
    // "S" while Shift is down. With scanCodes each carries its physical key's scan code.
    void sendKeys(const QStringList &steps, quint64 &at, bool scanCodes)
    {
        // The unshifted and shifted key, and the physical key's scan code (X11's).
        static const QHash<QString, std::tuple<Qt::Key, Qt::Key, quint32>> keyboard{
            {"Shift", {Qt::Key_Shift, Qt::Key_Shift, 50}}, {"Tab", {Qt::Key_Tab, Qt::Key_Backtab, 23}},
            {"A", {Qt::Key_A, Qt::Key_A, 38}},             {"1", {Qt::Key_1, Qt::Key_Exclam, 10}},
            {"Return", {Qt::Key_Return, Qt::Key_Return, 36}}};
        for (const QString &step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const bool shift = parts.size() > 2;
            const auto [plain, shifted, scanCode] = keyboard.value(parts.at(1));
            at += 40;
            AppHarness::keyAt(m_window.get(), parts.at(0) == QLatin1String("R") ? QEvent::KeyRelease : QEvent::KeyPress,
                              shift ? shifted : plain, at, parts.at(0) == QLatin1String("A"),
                              shift ? Qt::ShiftModifier : Qt::NoModifier, scanCodes ? scanCode : 0);
        }
    }

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    void alertHoldsTheKeyboard_data()
    {
        // Actions in the order they are added; a leading "*" marks the cancel action.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen");   // empty: the alert stays
        const QStringList confirm{QStringLiteral("*取消"), QStringLiteral("确定")};
        QTest::newRow("Enter runs the preferred action") << confirm << QList<int>{Qt::Key_Return} << QStringLiteral("确定");
        QTest::newRow("keypad Enter too") << confirm << QList<int>{Qt::Key_Enter} << QStringLiteral("确定");
        QTest::newRow("Space presses the focused action") << confirm << QList<int>{Qt::Key_Space} << QStringLiteral("确定");
        QTest::newRow("Esc runs the cancel action") << confirm << QList<int>{Qt::Key_Escape} << QStringLiteral("取消");
        QTest::newRow("Tab moves to the other action") << confirm << QList<int>{Qt::Key_Tab, Qt::Key_Return}
                                                       << QStringLiteral("取消");
        QTest::newRow("Tab goes round the alert's actions only")
            << confirm << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space} << QStringLiteral("确定");
        QTest::newRow("Esc closes a one-action alert") << QStringList{QStringLiteral("确定")}
                                                       << QList<int>{Qt::Key_Escape} << QStringLiteral("确定");
        QTest::newRow("Esc leaves an alert without a cancel action")
            << QStringList{QStringLiteral("拍照"), QStringLiteral("相册")} << QList<int>{Qt::Key_Escape} << QString();
        QTest::newRow("other keys go nowhere")
            << confirm << QList<int>{Qt::Key_A, Qt::Key_Left, Qt::Key_Backspace} << QString();
    }
    void alertHoldsTheKeyboard()
    {
        QFETCH(QStringList, actions);
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);
        showTwoScreens();
        m_pushed->button->setFocus();

        QString ran;
        AlertController *alert = AlertController::alert(QStringLiteral("提示"), QStringLiteral("确定要继续吗?"));
        for (const QString &action : actions) {
            const bool cancel = action.startsWith(QLatin1Char('*'));
            const QString title = cancel ? action.mid(1) : action;
            alert->addAction(title, cancel ? AlertController::ActionStyle::Cancel : AlertController::ActionStyle::Default,
                             [&ran, title] { ran = title; });
        }
        alert->present(m_pushed);
        for (int key : keys)
            AppHarness::pressKey(m_window.get(), Qt::Key(key));

        QCOMPARE(ran, chosen);
        // Nothing behind the alert saw a key: the button was not pressed, the field got no
        // text and the screen is still there.
        QCOMPARE(m_pushed->presses, 0);
        QVERIFY(m_pushed->field->text().isEmpty());
        QCOMPARE(m_stack->topViewController(), m_pushed);
        if (chosen.isEmpty()) {
            QCOMPARE(AlertController::top(), alert);
            QVERIFY(alert->isAncestorOf(m_window->focusWidget()));
        } else {
            QVERIFY(!AlertController::top());
            QCOMPARE(m_window->focusWidget(), m_pushed->button);   // the focus is back
        }
    }

    void focusStaysInTheAlertAndGoesBackToWhereItWas()
    {
        showTwoScreens();
        m_pushed->field->setFocus();
        AlertController *first = AlertController::show(m_pushed, QString(), QStringLiteral("第一个"));
        // A screen that reaches for the focus while the alert is up does not get it.
        m_pushed->button->setFocus();
        QVERIFY(first->isAncestorOf(m_window->focusWidget()));
        // A second alert over the first: Esc closes the second, then the first; each time the
        // focus goes back one step.
        AlertController *second = AlertController::show(m_pushed, QString(), QStringLiteral("第二个"));
        QVERIFY(second->isAncestorOf(m_window->focusWidget()));
        AppHarness::pressKey(m_window.get(), Qt::Key_Escape);
        QCOMPARE(AlertController::top(), first);
        QVERIFY(first->isAncestorOf(m_window->focusWidget()));
        AppHarness::pressKey(m_window.get(), Qt::Key_Escape);
        QVERIFY(!AlertController::top());
        QCOMPARE(m_window->focusWidget(), m_pushed->field);
        QCOMPARE(m_stack->topViewController(), m_pushed);
    }

    // Pop-ups and sheets hold the keyboard as alerts do: Tab and Shift+Tab go round their
    // controls only, a screen reaching for the focus does not get it, and Esc gives it back
    // to the field that had it, with no key gone to the screen behind.
    void layersHoldTheKeyboard_data()
    {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<int>("stops");
        QTest::newRow("promotion") << QStringLiteral("promotion") << 2;
        QTest::newRow("service pop-up") << QStringLiteral("pop-up") << 4;
        QTest::newRow("action sheet") << QStringLiteral("sheet") << 3;
        QTest::newRow("question") << QStringLiteral("question") << 2;
        QTest::newRow("picker") << QStringLiteral("picker") << 2;
    }
    void layersHoldTheKeyboard()
    {
        QFETCH(QString, layer);
        QFETCH(int, stops);
        showTwoScreens();
        m_pushed->field->setFocus();
        QWidget *over = nullptr;
        if (layer == QLatin1String("picker")) {
            m_pushed->picker->slideUp();
            over = m_pushed->picker;
        } else if (layer == QLatin1String("promotion")) {
            over = new QMAlert;
        } else if (layer == QLatin1String("pop-up")) {
            over = CustomPopAlertView::showWithComplate(nullptr);
        } else {
            const bool sheet = layer == QLatin1String("sheet");
            AlertController *alert = sheet ? AlertController::actionSheet(QString(), QString())
                                           : AlertController::alert(QString(), QStringLiteral("确定要继续吗?"));
            for (const QString &title : sheet ? QStringList{QStringLiteral("相册"), QStringLiteral("相机")}
                                              : QStringList{QStringLiteral("确定")})
                alert->addAction(title);
            alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
            alert->present(m_pushed);
            over = alert;
        }
        QPointer<QWidget> shown(over);
        const auto isUp = [&] { return shown && (shown != m_pushed->picker || m_pushed->picker->isUp()); };
        const auto inside = [&] { return isUp() && shown->isAncestorOf(m_window->focusWidget()); };
        QVERIFY(inside());

        QList<QWidget *> round;
        for (int i = 0; i < 2 * stops; ++i) {
            AppHarness::pressKey(m_window.get(), Qt::Key_Tab);
            QVERIFY2(inside(), qPrintable(QStringLiteral("Tab %1").arg(i + 1)));
            round.append(m_window->focusWidget());
        }
        QCOMPARE(QSet<QWidget *>(round.cbegin(), round.cend()).size(), stops);
        QCOMPARE(round.mid(stops), round.mid(0, stops));
        for (int i = 2 * stops - 2; i >= 0; --i) {
            AppHarness::pressKey(m_window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(m_window->focusWidget(), round.at(i));
        }
        AppHarness::pressKey(m_window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(m_window->focusWidget(), round.at(stops - 1));

        m_pushed->button->setFocus();
        QVERIFY(inside());
        AppHarness::pressKey(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!isUp());
        QCOMPARE(m_window->focusWidget(), m_pushed->field);
        QCOMPARE(m_pushed->presses, 0);
        QVERIFY(m_pushed->field->text().isEmpty());
        QCOMPARE(m_stack->topViewController(), m_pushed);
    }

    // The promotion over the tab bar: Tab never reaches the tabs behind it, so Enter never
    // switches them; closed, it gives the focus back to the tab that had it.
    void thePromotionKeepsTabOffTheTabBar()
    {
        m_app->launchToTabBar();
        QToolButton *tab = m_app->tabBar()->tabButton(0);
        tab->setFocus(Qt::TabFocusReason);
        QVERIFY(AppLinks::open(QUrl(QStringLiteral("velmorayangche://promo"))));
        auto *promotion = m_app->window()->findChild<QMAlert *>();
        QVERIFY(promotion);
        const QList<QWidget *> visited = m_app->tabThrough(5) + m_app->tabThrough(5, true);
        for (QWidget *focused : visited)
            QVERIFY2(promotion->isAncestorOf(focused), focused ? qPrintable(focused->objectName()) : "nothing");
        QVERIFY(AppHarness::tabTo(promotion->closeButton(), 2));
        m_app->screenshot(QStringLiteral("promotion_close_focused"));
        m_app->pressKey(Qt::Key_Return);
        QVERIFY(!promotion->isVisible());
        QCOMPARE(m_app->tabBar()->selectedIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tab));
    }

    void clicksBehindAnAlertReachNothing()
    {
        showTwoScreens();
        QString ran;
        AlertController *alert = AlertController::show(m_pushed, QString(), QStringLiteral("提示"),
                                                       [&ran] { ran = QStringLiteral("确定"); });
        AppHarness::clickAt(m_window.get(), centreOf(m_pushed->button));
        AppHarness::clickAt(m_window.get(), centreOf(m_stack->navigationBar()->backButton()));
        AppHarness::clickAt(m_window.get(), centreOf(m_pushed->list), Qt::BackButton);
        QCOMPARE(m_pushed->presses, 0);
        QCOMPARE(m_stack->topViewController(), m_pushed);
        QCOMPARE(AlertController::top(), alert);
        QVERIFY(ran.isEmpty());
    }

    void backGoesBackOnAPushedScreen_data()
    {
        QTest::addColumn<QString>("focus");   // where the focus is: nothing, field, list, button
        QTest::addColumn<int>("key");         // 0: the mouse's back button over the list
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Esc, nothing focused") << QStringLiteral("nothing") << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc while typing") << QStringLiteral("field") << int(Qt::Key_Escape) << 0;
        QTest::newRow("Esc in a list") << QStringLiteral("list") << int(Qt::Key_Escape) << 0;
        QTest::newRow("Alt+Left on a button") << QStringLiteral("button") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Alt+Left while typing") << QStringLiteral("field") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("Alt+Left in a list") << QStringLiteral("list") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("mouse back button over a list") << QStringLiteral("field") << 0 << 0;
    }
    void backGoesBackOnAPushedScreen()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        showTwoScreens();
        QPointer<FormScreen> pushed = m_pushed;
        if (focus == QLatin1String("field"))
            m_pushed->field->setFocus();
        else if (focus == QLatin1String("list"))
            m_pushed->list->setFocus();
        else if (focus == QLatin1String("button"))
            m_pushed->button->setFocus();
        if (key)
            AppHarness::pressKey(m_window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        else
            AppHarness::clickAt(m_window.get(), centreOf(m_pushed->list->viewport()), Qt::BackButton);
        QCOMPARE(m_stack->viewControllers(), QList<ViewController *>{m_root});
        QTRY_VERIFY(!pushed);
        // Back on the root there is nothing further to go back to.
        AppHarness::pressKey(m_window.get(), Qt::Key_Escape);
        AppHarness::clickAt(m_window.get(), centreOf(m_root->list), Qt::BackButton);
        QCOMPARE(m_stack->viewControllers(), QList<ViewController *>{m_root});
    }

    // A screen revealed by going back gets the focus back on the control that had it when the
    // other screen was pushed, however the user went back, and typing goes on there. When that
    // control is gone meanwhile, the screen's first control gets it; never the back button.
    void aRevealedScreenGetsItsFocusBack_data()
    {
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("fieldGone");
        QTest::newRow("Esc") << QStringLiteral("Esc") << false;
        QTest::newRow("back button, by keyboard") << QStringLiteral("back button") << false;
        QTest::newRow("back button, clicked") << QStringLiteral("click") << false;
        QTest::newRow("Alt+Left") << QStringLiteral("Alt+Left") << false;
        QTest::newRow("popped by the screen") << QStringLiteral("pop") << false;
        QTest::newRow("two screens popped at once") << QStringLiteral("pop to root") << false;
        QTest::newRow("field hidden meanwhile") << QStringLiteral("Esc") << true;
    }
    void aRevealedScreenGetsItsFocusBack()
    {
        QFETCH(QString, back);
        QFETCH(bool, fieldGone);
        showTwoScreens([](FormScreen *root) { return root->field; });
        QPushButton *backButton = m_stack->navigationBar()->backButton();
        m_pushed->field->setFocus(Qt::TabFocusReason);
        if (fieldGone)
            m_root->field->hide();
        if (back == QLatin1String("Esc")) {
            AppHarness::pressKey(m_window.get(), Qt::Key_Escape);
        } else if (back == QLatin1String("back button")) {
            QVERIFY(AppHarness::tabTo(backButton));
            AppHarness::pressKey(m_window.get(), Qt::Key_Return);
        } else if (back == QLatin1String("click")) {
            AppHarness::clickAt(m_window.get(), centreOf(backButton));
        } else if (back == QLatin1String("Alt+Left")) {
            AppHarness::pressKey(m_window.get(), Qt::Key_Left, Qt::AltModifier);
        } else if (back == QLatin1String("pop")) {
            m_stack->popViewController(false);
        } else {
            auto *third = new FormScreen(QStringLiteral("更多"));
            m_stack->pushViewController(third, false);
            third->field->setFocus(Qt::TabFocusReason);
            m_stack->popToRootViewController(false);
        }
        QCOMPARE(m_stack->viewControllers(), QList<ViewController *>{m_root});
        if (fieldGone) {
            QCOMPARE(m_window->focusWidget(), m_root->button);
            return;
        }
        QCOMPARE(m_window->focusWidget(), m_root->field);
        QTest::keyClicks(m_window->focusWidget(), QStringLiteral("ab"));
        QCOMPARE(m_root->field->text(), QStringLiteral("ab"));
    }

    // A button that waits for its request keeps the focus while it is disabled: Enter meanwhile
    // presses nothing and leaves nothing, and once the button is back Enter presses it. Tab
    // moves on from it.
    void aWaitingButtonKeepsTheFocus()
    {
        showTwoScreens();
        QPushButton *button = m_pushed->button;
        button->setFocus(Qt::TabFocusReason);
        for (int round = 1; round <= 2; ++round) {
            WaitingControl::wait(button);
            QCOMPARE(m_window->focusWidget(), button);
            AppHarness::pressKey(m_window.get(), Qt::Key_Return);
            QCOMPARE(m_pushed->presses, round - 1);
            QCOMPARE(m_stack->topViewController(), m_pushed);
            WaitingControl::stop(button);
            AppHarness::pressKey(m_window.get(), Qt::Key_Return);
            QCOMPARE(m_pushed->presses, round);
        }
        WaitingControl::wait(button);
        AppHarness::pressKey(m_window.get(), Qt::Key_Tab);
        QCOMPARE(m_window->focusWidget(), m_pushed->field);
    }

    // A control that can no longer act (disabled for good, or hidden) while it has the focus
    // hands it on to the next control of its screen that can, the screen's first after its
    // last; never to the bar's back button, where Enter would leave the screen.
    void aControlThatCanNoLongerActHandsTheFocusOn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("next");
        QTest::newRow("button disabled") << "button" << "disabled" << "field";
        QTest::newRow("button hidden") << "button" << "hidden" << "field";
        QTest::newRow("field disabled") << "field" << "disabled" << "list";
        QTest::newRow("the last control disabled") << "list" << "disabled" << "button";
        QTest::newRow("the last control hidden") << "list" << "hidden" << "button";
    }
    void aControlThatCanNoLongerActHandsTheFocusOn()
    {
        QFETCH(QString, control);
        QFETCH(QString, change);
        QFETCH(QString, next);
        showTwoScreens();
        const QHash<QString, QWidget *> controls{
            {QStringLiteral("button"), m_pushed->button}, {QStringLiteral("field"), m_pushed->field},
            {QStringLiteral("list"), m_pushed->list}};
        QWidget *focused = controls.value(control);
        focused->setFocus(Qt::TabFocusReason);
        if (change == QLatin1String("disabled"))
            focused->setEnabled(false);
        else
            focused->hide();
        QCOMPARE(m_window->focusWidget(), controls.value(next));
        AppHarness::pressKey(m_window.get(), Qt::Key_Return);
        QCOMPARE(m_stack->topViewController(), m_pushed);
    }

    // A screen takes no key pressed before it came. Enter on a screen's button pushes a new
    // screen with the focus on its button (or its field): the held Enter's repeats and release,
    // and a second Enter right after the first (a double press, within the keyboard input
    // interval and with no other key between), press nothing there. An Enter after a pause or
    // after another key does, and so does a screen that came without a key; keys pressed on the
    // new screen repeat as usual. Steps: "P", "R" or "A" (press, release, repeat), the key, and
    // the time in ms after the Enter that pushed; "I" in the time is one input interval.
    void aScreenTakesNoKeyPressedBeforeItCame_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("focus");   // what has the keyboard on the new screen
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("taken");       // presses of the new screen's button, or Enters in its field
        QTest::addColumn<QString>("typed");
        QTest::newRow("held Enter: into a field") << true << "field"
                                                  << QStringList{"A Return 500", "A Return 530", "R Return 560"} << 0 << "";
        QTest::newRow("second Enter at once") << true << "button"
                                              << QStringList{"R Return 80", "P Return 300", "R Return 380"} << 0 << "";
        QTest::newRow("second Enter at once, held") << true << "field"
                                                    << QStringList{"R Return 80", "P Return 300", "A Return 800", "A Return 830",
                                                                   "R Return 860"} << 0 << "";
        QTest::newRow("second Enter after a pause") << true << "button"
                                                    << QStringList{"R Return 80", "P Return I+100", "R Return I+180"} << 1 << "";
        QTest::newRow("another key between") << true << "field"
                                             << QStringList{"R Return 80", "P A 150", "R A 180", "P Return 250", "R Return 300"}
                                             << 1 << "a";
        QTest::newRow("a key held on the new screen repeats") << true << "field"
                                                              << QStringList{"R Return 80", "P B 200", "A B 700", "A B 730",
                                                                             "R B 750"} << 0 << "bbb";
        QTest::newRow("came by a click") << false << "button" << QStringList{"P Return 10", "R Return 80"} << 1 << "";
    }
    void aScreenTakesNoKeyPressedBeforeItCame()
    {
        QFETCH(bool, byKey);
        QFETCH(QString, focus);
        QFETCH(QStringList, steps);
        QFETCH(int, taken);
        QFETCH(QString, typed);
        showTwoScreens();
        QPointer<FormScreen> next;
        connect(m_pushed->button, &QPushButton::clicked, m_pushed, [&] {
            next = new FormScreen(QStringLiteral("下一页"));
            m_stack->pushViewController(next, false);
            if (focus == QLatin1String("field"))
                next->field->setFocus(Qt::OtherFocusReason);
            else
                next->button->setFocus(Qt::OtherFocusReason);
        });
        int enters = 0;
        const quint64 start = AppHarness::nextEventTime();
        m_pushed->button->setFocus(Qt::TabFocusReason);
        if (byKey)
            AppHarness::keyAt(m_window.get(), QEvent::KeyPress, Qt::Key_Return, start);
        else
            QTest::mouseClick(m_pushed->button, Qt::LeftButton);
        QVERIFY(next);
        QCOMPARE(m_stack->topViewController(), next.data());
        connect(next->field, &QLineEdit::returnPressed, next, [&enters] { ++enters; });
        for (const QString &step : std::as_const(steps)) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const Qt::Key key = parts.at(1) == QLatin1String("Return") ? Qt::Key_Return
                                : parts.at(1) == QLatin1String("A")    ? Qt::Key_A
                                                                       : Qt::Key_B;
            AppHarness::keyStepAt(m_window.get(), key, start, parts.at(0) + QLatin1Char(' ') + parts.at(2));
        }
        QVERIFY(next);
        QCOMPARE(m_stack->topViewController(), next.data());
        QCOMPARE(next->presses + enters, taken);
        QCOMPARE(next->field->text(), typed);
        QCOMPARE(m_pushed->presses, 1);   // the press that brought the new screen
    }

    // Alerts, pickers, covering windows and screens revealed again take no key from before
    // they came, as a new screen does: Enter on the pushed screen's button brings the thing,
    // then the held Enter's repeats and release, or a second Enter at once, reach nothing there;
    // a second Enter after a pause is taken. Steps as above, without the key (always Enter).
    void whatComesInFrontTakesNoKeyFromBefore_data()
    {
        QTest::addColumn<QString>("thing");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("taken");   // how often what came took Enter
        for (const char *thing : {"alert", "picker", "covering window", "revealed screen"}) {
            QTest::addRow("%s, second Enter at once", thing)
                << QString::fromLatin1(thing) << QStringList{"R 80", "P 200", "R 280"} << 0;
            QTest::addRow("%s, Enter held", thing)
                << QString::fromLatin1(thing) << QStringList{"A 500", "A 530", "A 560", "R 590"} << 0;
            QTest::addRow("%s, second Enter after a pause", thing)
                << QString::fromLatin1(thing) << QStringList{"R 80", "P I+100", "R I+180"} << 1;
        }
    }
    void whatComesInFrontTakesNoKeyFromBefore()
    {
        QFETCH(QString, thing);
        QFETCH(QStringList, steps);
        QFETCH(int, taken);
        showTwoScreens([](FormScreen *root) { return root->button; });
        // How often what came took Enter; it may outlive the test's frame (the window goes later).
        const auto took = std::make_shared<int>(0);
        QPointer<QWidget> keyboard = m_window.get();   // the window that has the keyboard afterwards
        connect(m_pushed->button, &QPushButton::clicked, m_pushed, [&, took] {
            if (thing == QLatin1String("alert")) {
                AlertController *alert = AlertController::alert(QString(), QStringLiteral("确定要继续吗?"));
                alert->addAction(QStringLiteral("确定"), AlertController::ActionStyle::Default, [took] { ++*took; });
                alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
                alert->present(m_pushed);
            } else if (thing == QLatin1String("picker")) {
                connect(m_pushed->picker, &SlidingPanel::closed, m_pushed, [took] { ++*took; });
                m_pushed->picker->slideUp();
            } else if (thing == QLatin1String("covering window")) {
                auto *cashier = new QDialog;
                cashier->setAttribute(Qt::WA_DeleteOnClose);
                auto *pay = new QPushButton(QStringLiteral("确认付款"), cashier);
                connect(pay, &QPushButton::clicked, cashier, [took] { ++*took; });
                CoveringWindow::cover(cashier, m_pushed);
                cashier->show();
                pay->setFocus();
                keyboard = cashier;
            } else {
                connect(m_root->button, &QPushButton::clicked, m_root, [took] { ++*took; });
                m_stack->popViewController(false);
            }
        });
        const quint64 start = AppHarness::nextEventTime();
        m_pushed->button->setFocus(Qt::TabFocusReason);
        AppHarness::keyAt(m_window.get(), QEvent::KeyPress, Qt::Key_Return, start);
        QVERIFY(keyboard);
        if (keyboard != m_window.get())
            QVERIFY(QTest::qWaitForWindowActive(keyboard));
        for (const QString &step : std::as_const(steps))
            AppHarness::keyStepAt(keyboard, Qt::Key_Return, start, step);
        QCOMPARE(*took, taken);
        if (keyboard && keyboard != m_window.get())
            keyboard->close();
    }

    // A key is one physical key from its press to its release, whatever the modifiers did
    // between: Shift+Tab let go Shift first (as `xdotool key shift+Tab` sends it), Shift last,
    // or over another key, and shifted symbols let go after Shift leave no key down. On a screen
    // that comes afterwards Shift+Tab and Tab both move the focus, and the same keys type there
    // again. With the window system's scan codes, and without them (keys a program made).
    // Steps: "P" or "R" (press, release), the key, and "S" while Shift is down.
    void aKeyIsOneKeyFromPressToRelease_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("scanCodes");
        QTest::addColumn<QString>("typed");   // what the steps without Tab type into a field
        const QList<std::tuple<const char *, QStringList, QString>> sequences{
            {"Shift+Tab, Shift let go first", {"P Shift", "P Tab S", "R Shift S", "R Tab"}, ""},
            {"Shift+Tab, Shift let go last", {"P Shift", "P Tab S", "R Tab S", "R Shift S"}, ""},
            {"Shift+Tab over a letter", {"P A", "P Shift", "P Tab S", "R A S", "R Shift S", "R Tab"}, "a"},
            {"Shift+1 and Shift+A, Shift let go between", {"P Shift", "P 1 S", "P A S", "R Shift S", "R 1", "R A"}, "!A"},
            {"Shift+Enter, Shift let go first", {"P Shift", "P Return S", "R Shift S", "R Return"}, ""}};
        for (const auto &[name, steps, typed] : sequences) {
            QTest::addRow("%s, scan codes", name) << steps << true << typed;
            QTest::addRow("%s, no scan codes", name) << steps << false << typed;
        }
    }
    void aKeyIsOneKeyFromPressToRelease()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, scanCodes);
        QFETCH(QString, typed);
        showTwoScreens();
        m_pushed->field->setFocus(Qt::TabFocusReason);
        quint64 at = AppHarness::nextEventTime();
        const auto send = [&](const QStringList &keys) { sendKeys(keys, at, scanCodes); };
        send(steps);

        auto *next = new FormScreen(QStringLiteral("下一页"));
        m_stack->pushViewController(next, false);
        next->field->setFocus(Qt::TabFocusReason);
        at += 1000;
        send({"P Shift", "P Tab S", "R Tab S", "R Shift S"});
        QCOMPARE(m_window->focusWidget(), next->button);
        send({"P Tab", "R Tab"});
        QCOMPARE(m_window->focusWidget(), next->field);
        QStringList again = steps;
        again.removeIf([](const QString &step) { return step.contains(QLatin1String("Tab")); });
        send(again);
        QCOMPARE(next->field->text(), typed);
    }

    // A key held when a screen comes stays with the screen before, also when Shift is let go
    // meanwhile and its repeats come as another key (Tab for Shift+Tab, "1" for "!"): on the new
    // screen they neither move the focus nor type. Steps as above, the screen coming at "*".
    void aKeyHeldWhenAScreenCameStaysOutWhateverItsModifiers_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("scanCodes");
        const QList<QPair<const char *, QStringList>> sequences{
            {"Shift+Tab held, Shift let go", {"P Shift", "P Tab S", "*", "R Shift S", "A Tab", "A Tab", "R Tab"}},
            {"Shift+1 held, Shift let go", {"P Shift", "P 1 S", "*", "R Shift S", "A 1", "A 1", "R 1"}}};
        for (const auto &[name, steps] : sequences) {
            QTest::addRow("%s, scan codes", name) << steps << true;
            QTest::addRow("%s, no scan codes", name) << steps << false;
        }
    }
    void aKeyHeldWhenAScreenCameStaysOutWhateverItsModifiers()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, scanCodes);
        showTwoScreens();
        m_pushed->field->setFocus(Qt::TabFocusReason);
        const qsizetype came = steps.indexOf(QStringLiteral("*"));
        quint64 at = AppHarness::nextEventTime();
        sendKeys(steps.mid(0, came), at, scanCodes);
        auto *next = new FormScreen(QStringLiteral("下一页"));
        m_stack->pushViewController(next, false);
        next->field->setFocus(Qt::TabFocusReason);
        sendKeys(steps.mid(came + 1), at, scanCodes);
        QCOMPARE(m_window->focusWidget(), next->field);
        QCOMPARE(next->field->text(), QString());
    }

    // Keys let go while another application has the keyboard are never seen here: the
    // application forgets the keys that were down when it lost the keyboard, so a key held then
    // works on a screen that comes once the application has the keyboard again.
    void keysDownAreForgottenWhenTheApplicationLosesTheKeyboard()
    {
        showTwoScreens();
        m_pushed->field->setFocus(Qt::TabFocusReason);
        const quint64 start = AppHarness::nextEventTime();
        AppHarness::keyAt(m_window.get(), QEvent::KeyPress, Qt::Key_B, start, false, Qt::NoModifier, 56);
        QCOMPARE(m_pushed->field->text(), QStringLiteral("b"));
        // Another application takes the keyboard, and B is let go there: Qt tells the application
        // that it is no longer active (the offscreen platform has no other application to give
        // the keyboard to).
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

        auto *next = new FormScreen(QStringLiteral("下一页"));
        m_stack->pushViewController(next, false);
        next->field->setFocus(Qt::TabFocusReason);
        AppHarness::keyAt(m_window.get(), QEvent::KeyPress, Qt::Key_B, start + 3000, false, Qt::NoModifier, 56);
        AppHarness::keyAt(m_window.get(), QEvent::KeyRelease, Qt::Key_B, start + 3080, false, Qt::NoModifier, 56);
        QCOMPARE(next->field->text(), QStringLiteral("b"));
    }

    // A row of page switches: the one pressed is selected and acts once, however it is pressed
    // (a click, Space, Enter, assistive technology's toggle); the selected one pressed again
    // stays selected and does nothing more; the screen selecting another deselects it.
    void switchesActOnceWhenSelected_data()
    {
        QTest::addColumn<int>("target");   // 0 the selected switch, 1 the other
        QTest::addColumn<QString>("press");
        QTest::addColumn<QList<int>>("actions");   // how often each switch acted
        for (const char *press : {"click", "space", "enter", "toggle"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 on the selected").arg(QLatin1String(press))))
                << 0 << QString::fromLatin1(press) << QList<int>{0, 0};
            QTest::newRow(qPrintable(QStringLiteral("%1 on the other").arg(QLatin1String(press))))
                << 1 << QString::fromLatin1(press) << QList<int>{0, 1};
        }
        QTest::newRow("the screen selects the other") << 1 << QStringLiteral("screen") << QList<int>{0, 1};
    }
    void switchesActOnceWhenSelected()
    {
        QFETCH(int, target);
        QFETCH(QString, press);
        QFETCH(QList<int>, actions);
        ButtonKeys::install();   // as every window of the application has it
        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        QList<QPushButton *> switches;
        QList<int> acted{0, 0};
        for (int i = 0; i < 2; ++i) {
            auto *button = new QPushButton(i == 0 ? QStringLiteral("订单") : QStringLiteral("更多"), &row);
            button->setCheckable(true);
            button->setChecked(i == 0);
            layout->addWidget(button);
            switches.append(button);
        }
        for (int i = 0; i < 2; ++i)
            SwitchButton::onSelect(switches.at(i), &row, [&acted, &switches, i] {
                ++acted[i];
                // As the screens do: show the page, and select its switch alone.
                switches.at(i)->setChecked(true);
                switches.at(1 - i)->setChecked(false);
            });
        row.show();
        row.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&row));
        QPushButton *pressed = switches.at(target);
        pressed->setFocus(Qt::TabFocusReason);
        if (press == QLatin1String("click")) {
            QTest::mouseClick(pressed, Qt::LeftButton);
        } else if (press == QLatin1String("space")) {
            AppHarness::pressKey(&row, Qt::Key_Space);
        } else if (press == QLatin1String("enter")) {
            AppHarness::pressKey(&row, Qt::Key_Return);
        } else if (press == QLatin1String("toggle")) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(pressed);
            QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else {
            switches.at(1 - target)->setChecked(false);
            switches.at(target)->setChecked(true);
        }
        // Whatever is still to come of the press has come.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(acted, actions);
        QVERIFY(switches.at(target)->isChecked());
        QVERIFY(!switches.at(1 - target)->isChecked());
    }

    // Esc closes what lies on top, one thing a press, and only with nothing open goes back:
    // the things are opened in the order given, with the focus left in the screen's field or
    // (the key then going to the window) taken away.
    void escClosesTheTopmostThingOnly_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("unfocused");
        const QList<QPair<const char *, QStringList>> cases{
            {"picker", {QStringLiteral("picker")}},
            {"pop-up", {QStringLiteral("pop-up")}},
            {"promotion", {QStringLiteral("promotion")}},
            {"question with a plain 取消", {QStringLiteral("question")}},
            {"question over a picker", {QStringLiteral("picker"), QStringLiteral("question")}},
            {"promotion over a picker", {QStringLiteral("picker"), QStringLiteral("promotion")}},
            {"pop-up over a promotion", {QStringLiteral("promotion"), QStringLiteral("pop-up")}}};
        for (const auto &[name, opened] : cases) {
            QTest::addRow("%s", name) << opened << false;
            QTest::addRow("%s, nothing focused", name) << opened << true;
        }
    }
    void escClosesTheTopmostThingOnly()
    {
        QFETCH(QStringList, opened);
        QFETCH(bool, unfocused);
        showTwoScreens();
        QPointer<FormScreen> pushed = m_pushed;
        m_pushed->field->setFocus();
        QString answered;
        QList<std::function<bool()>> isOpen;
        for (const QString &thing : opened) {
            if (thing == QLatin1String("picker")) {
                m_pushed->picker->slideUp();
                isOpen << [this] { return m_pushed->picker->isUp(); };
            } else if (thing == QLatin1String("pop-up")) {
                QPointer<CustomPopAlertView> pop = CustomPopAlertView::showWithComplate(
                    [&answered](CustomPopAlertView *, int index) { answered = QString::number(index); });
                isOpen << [pop] { return pop && pop->isVisible(); };
            } else if (thing == QLatin1String("promotion")) {
                QPointer<QMAlert> promotion = new QMAlert;
                promotion->block = [&answered] { answered = QStringLiteral("picture"); };
                isOpen << [promotion] { return promotion && promotion->isVisible(); };
            } else {
                // The logout question: "确定" and "取消", both plain.
                QPointer<AlertController> alert = AlertController::alert(QString(), QStringLiteral("确定要退出登录吗?"));
                alert->addAction(QStringLiteral("确定"), AlertController::ActionStyle::Default,
                                 [&answered] { answered = QStringLiteral("确定"); });
                alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Default,
                                 [&answered] { answered = QStringLiteral("取消"); });
                alert->present(m_pushed);
                isOpen << [alert] { return alert && AlertController::presented().contains(alert.data()); };
            }
        }
        for (int closing = int(isOpen.size()) - 1; closing >= 0; --closing) {
            if (unfocused && QApplication::focusWidget())
                QApplication::focusWidget()->clearFocus();
            AppHarness::pressKey(m_window.get(), Qt::Key_Escape);
            QTRY_VERIFY2(!isOpen.at(closing)(), qPrintable(opened.at(closing)));
            for (int below = 0; below < closing; ++below)
                QVERIFY2(isOpen.at(below)(), qPrintable(opened.at(below)));
            QCOMPARE(m_stack->topViewController(), m_pushed);
        }
        // Closing by Esc chose nothing: the question was answered "取消", nothing else spoke.
        QCOMPARE(answered, opened.contains(QStringLiteral("question")) ? QStringLiteral("取消") : QString());
        QCOMPARE(m_pushed->field->text(), QString());
        AppHarness::pressKey(m_window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!pushed);
        QCOMPARE(m_stack->viewControllers(), QList<ViewController *>{m_root});
    }

    // A picker that is up holds the keyboard (see layersHoldTheKeyboard) and gives it back when
    // Enter puts it away. A click outside puts it away and still reaches what was clicked; its
    // screen covered by another puts it away too.
    void aPickerHoldsTheKeyboardWhileUp()
    {
        showTwoScreens();
        SlidingPanel *picker = m_pushed->picker;
        QVERIFY(!picker->isVisible());
        m_pushed->button->setFocus();
        picker->slideUp();
        QVERIFY(picker->isAncestorOf(QApplication::focusWidget()));
        QTRY_COMPARE(picker->y(), m_pushed->height() - picker->height());
        m_pushed->field->setFocus(Qt::TabFocusReason);
        QVERIFY(picker->isUp());
        QVERIFY(picker->isAncestorOf(QApplication::focusWidget()));
        AppHarness::pressKey(m_window.get(), Qt::Key_Return);
        QVERIFY(!picker->isUp());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_pushed->button));
        QTRY_VERIFY(!picker->isVisible());

        picker->slideUp();
        QTRY_COMPARE(picker->y(), m_pushed->height() - picker->height());
        AppHarness::clickAt(m_window.get(), centreOf(m_pushed->button));
        QVERIFY(!picker->isUp());
        QCOMPARE(m_pushed->presses, 1);   // the click went on to the button

        picker->slideUp();
        auto *cover = new FormScreen(QStringLiteral("更多"));
        m_stack->pushViewController(cover, false);
        QVERIFY(!picker->isUp());
        QVERIFY(!picker->isAncestorOf(QApplication::focusWidget()));
    }

    // The sheets and the drop-down of the real screens, opened from the keyboard, hold it until
    // they are left: Tab and Shift+Tab go round them, never on to the form, the tab bar or the
    // shops under the dim. Left without "完成" (Esc) a date sheet's row shows again what it
    // showed before the wheels turned; Enter finishes. The plate picker, the insurance amount
    // picker and the drop-down take each choice as it is made, so Esc leaves what the arrows
    // chose and Enter on the area list chooses an area, never a shop behind it. The focus is
    // back on the opener afterwards.
    void sheetsOfTheScreensHoldTheKeyboard_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("turn");        // the key that turns the wheel or moves the choice
        QTest::addColumn<int>("ending");      // Esc or Enter
        QTest::addColumn<bool>("turnStays");  // the row shows the turn afterwards
        QTest::newRow("booking time, Esc") << "booking time" << int(Qt::Key_Up) << int(Qt::Key_Escape) << false;
        QTest::newRow("booking time, Enter") << "booking time" << int(Qt::Key_Up) << int(Qt::Key_Return) << true;
        QTest::newRow("production date, Esc") << "booking production date" << int(Qt::Key_Down)
                                              << int(Qt::Key_Escape) << false;
        QTest::newRow("insurance expiry, Esc") << "insurance expiry" << int(Qt::Key_Up) << int(Qt::Key_Escape) << false;
        QTest::newRow("insurance expiry, Enter") << "insurance expiry" << int(Qt::Key_Up) << int(Qt::Key_Return)
                                                 << true;
        QTest::newRow("insurance amount, Esc") << "insurance amount" << int(Qt::Key_Down) << int(Qt::Key_Escape) << true;
        QTest::newRow("insurance amount, Enter") << "insurance amount" << int(Qt::Key_Down) << int(Qt::Key_Return) << true;
        QTest::newRow("plate, Esc") << "plate" << int(Qt::Key_Down) << int(Qt::Key_Escape) << true;
        QTest::newRow("area drop-down, Esc") << "area" << int(Qt::Key_Down) << int(Qt::Key_Escape) << false;
        QTest::newRow("area drop-down, Enter") << "area" << int(Qt::Key_Down) << int(Qt::Key_Return) << true;
    }
    void sheetsOfTheScreensHoldTheKeyboard()
    {
        QFETCH(QString, sheet);
        QFETCH(int, turn);
        QFETCH(int, ending);
        QFETCH(bool, turnStays);
        const SheetSteps::Sheet opened = SheetSteps::openScreen(*m_app, sheet);
        QVERIFY(opened.opener);
        ViewController *screen = m_app->topScreen();
        const QString before = opened.shown();
        opened.opener->setFocus(Qt::TabFocusReason);
        m_app->pressKey(Qt::Key_Space);
        QTRY_VERIFY(opened.isUp());
        QWidget *layer = opened.layer();
        QVERIFY(layer);
        const auto inside = [&] {
            QWidget *focused = QApplication::focusWidget();
            return opened.isUp() && focused && (focused == layer || layer->isAncestorOf(focused));
        };
        QVERIFY(inside());
        m_app->pressKey(Qt::Key(turn));
        const QString turned = opened.shown();
        if (sheet != QLatin1String("area"))
            QVERIFY2(turned != before, qPrintable(turned));

        for (int press = 1; press <= 8; ++press) {
            m_app->pressKey(Qt::Key_Tab);
            QVERIFY2(inside(), qPrintable(QStringLiteral("Tab %1").arg(press)));
        }
        for (int press = 1; press <= 8; ++press) {
            m_app->pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(inside(), qPrintable(QStringLiteral("Shift+Tab %1").arg(press)));
        }
        // The screen reaching for the focus does not get it either.
        opened.opener->setFocus(Qt::OtherFocusReason);
        QVERIFY(inside());
        QCOMPARE(opened.shown(), turned);

        m_app->pressKey(Qt::Key(ending));
        QTRY_VERIFY(!opened.isUp());
        QCOMPARE(m_app->topScreen(), screen);
        if (sheet == QLatin1String("area"))
            QCOMPARE(opened.shown(), ending == Qt::Key_Return ? QStringLiteral("历下区") : QStringLiteral("全部"));
        else
            QCOMPARE(opened.shown(), turnStays ? turned : before);
        QCOMPARE(QApplication::focusWidget(), opened.opener);
    }

    // Enter and the keypad's Enter press the focused button as Space does: once, for every
    // kind of button, a button that takes Enter itself included.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const QStringList kinds{QStringLiteral("push"), QStringLiteral("tool"), QStringLiteral("check"),
                                QStringLiteral("default")};
        for (const QString &kind : kinds) {
            QTest::addRow("%s, Enter", qPrintable(kind)) << kind << int(Qt::Key_Return) << 0;
            QTest::addRow("%s, keypad Enter", qPrintable(kind)) << kind << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
            QTest::addRow("%s, Space", qPrintable(kind)) << kind << int(Qt::Key_Space) << 0;
        }
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, kind);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        showTwoScreens();
        QAbstractButton *button = m_pushed->button;
        if (kind == QLatin1String("tool")) {
            button = new QToolButton(m_pushed);
            button->setText(QStringLiteral("工具"));
            button->setFocusPolicy(Qt::StrongFocus);
        } else if (kind == QLatin1String("check")) {
            button->setCheckable(true);
        } else if (kind == QLatin1String("default")) {
            m_pushed->button->setDefault(true);
        }
        button->show();
        QSignalSpy presses(button, &QAbstractButton::clicked);
        button->setFocus();
        AppHarness::pressKey(m_window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(presses.size(), 1);
        if (kind == QLatin1String("check"))
            QVERIFY(button->isChecked());
        // A disabled button takes nothing.
        button->setEnabled(false);
        AppHarness::pressKey(m_window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(presses.size(), 1);
    }

    // The payment app's cashier: Esc is "取消", except while the payment is being reported.
    void escInTheCashierIsCancel_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("cancels");
        QTest::newRow("waiting for the payer") << QStringLiteral("open") << true;
        QTest::newRow("refused order") << QStringLiteral("refused") << true;
        QTest::newRow("reporting the payment") << QStringLiteral("busy") << false;
    }
    void escInTheCashierIsCancel()
    {
        QFETCH(QString, state);
        QFETCH(bool, cancels);
        showTwoScreens();
        QPointer<PaymentCashier> cashier = new PaymentCashier(QStringLiteral("支付宝"), QStringLiteral("汽车保养"),
                                                              QStringLiteral("268.00"));
        QSignalSpy cancelled(cashier.data(), &PaymentCashier::cancelled);
        QSignalSpy paid(cashier.data(), &PaymentCashier::payTapped);
        if (state == QLatin1String("refused"))
            cashier->refuse(QStringLiteral("订单签名无效，无法付款"));
        cashier->open();
        if (state == QLatin1String("busy"))
            cashier->setBusy(true);
        AppHarness::pressKey(cashier, Qt::Key_Escape);
        QCOMPARE(cancelled.size(), cancels ? 1 : 0);
        QCOMPARE(paid.size(), 0);
        if (cancels) {
            QTRY_VERIFY(!cashier);
        } else {
            QVERIFY(cashier->isVisible());
            cashier->setBusy(false);
            cashier->finish();
        }
        QCOMPARE(m_stack->topViewController(), m_pushed);
    }

    void backFollowsTheBarsBackButton()
    {
        // A screen that puts its own item where the back button stands has no back button:
        // the keys do not take the user off it either.
        showTwoScreens();
        m_pushed->navigationItem()->setLeftItem(new QPushButton(QStringLiteral("关闭")));
        AppHarness::pressKey(m_window.get(), Qt::Key_Escape);
        QCOMPARE(m_stack->topViewController(), m_pushed);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
