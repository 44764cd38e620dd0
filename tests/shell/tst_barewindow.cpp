#include "support/AppHarness.h"

#include "platform/TabBarController.h"

#include <QApplication>
#include <QToolButton>
#include <QTest>

// The window on a display without a window manager (a bare X server, a kiosk), where nothing
// gives a window the keyboard when it is shown. The suite runs on Qt's "minimal" platform,
// which does the same: a shown window stays inactive until the application activates it.
class TestBareWindow : public QObject
{
    Q_OBJECT

private slots:
    // The window takes the keyboard itself at the start, with the focus on its first control,
    // so that the first key typed reaches the application.
    void startsWithTheKeyboard_data()
    {
        QTest::addColumn<bool>("firstStart");
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("first start, welcome pages") << true << false;
        QTest::newRow("later start, logged in") << false << true;
        QTest::newRow("later start, logged out") << false << false;
    }
    void startsWithTheKeyboard()
    {
        QFETCH(bool, firstStart);
        QFETCH(bool, loggedIn);
        AppHarness app;
        if (loggedIn)
            app.setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        if (firstStart)
            app.launch();
        else
            app.launchToTabBar();
        QVERIFY(QTest::qWaitForWindowActive(app.window()));
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused && app.window()->isAncestorOf(focused));
        if (!firstStart)
            QCOMPARE(focused, static_cast<QWidget *>(app.tabBar()->tabButton(0)));
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "minimal");
    QApplication application(argc, argv);
    TestBareWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_barewindow.moc"
