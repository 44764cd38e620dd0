#include "support/AppHarness.h"

#include "platform/AlertController.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A screen with what keys and clicks can reach: a button that counts its presses, a text
// field and a list.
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
    }

    QPushButton *button;
    QLineEdit *field;
    QListWidget *list;
    int presses = 0;
};
} // namespace

// The keyboard and the mouse of a desktop: alerts hold the keyboard while they are shown, and
// Esc, Alt+Left and the mouse's back button go back on a navigation stack.
class TestKeyboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    std::unique_ptr<Window> m_window;
    NavigationController *m_stack = nullptr;
    FormScreen *m_root = nullptr;
    FormScreen *m_pushed = nullptr;

    // A window with two screens on its stack, the pushed one on top.
    void showTwoScreens()
    {
        m_window = std::make_unique<Window>();
        m_root = new FormScreen(QStringLiteral("首页"));
        m_stack = new NavigationController(m_root);
        m_window->setRootViewController(m_stack);
        m_window->makeKeyAndVisible();
        m_pushed = new FormScreen(QStringLiteral("详情"));
        m_stack->pushViewController(m_pushed, false);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    QPoint centreOf(QWidget *widget) const { return widget->mapTo(m_window.get(), widget->rect().center()); }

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
