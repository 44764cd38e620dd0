/*
 * Drives the person tab of a harness app against a scripted server. The tests cover the header and
 * its login prompt, the four counters filled from user_info, and the two pages switched by buttons
 * or drags. They also cover the rows that open other screens, logout with its confirmation and
 * write faults, the avatar taken from a photo and stored as PNG, and the invite share. launch is
 * the usual entry: it stores the token when asked, scripts index_data so the session learns the
 * phone, starts the app, waits for that reply and selects tab 2. reappear leaves the tab and
 * returns, which is how tests make the screen ask user_info again. init gives each test a new
 * AppHarness, and cleanup drops it.
 */
#include "support/AppHarness.h"
#include "support/BusyWorkers.h"
#include "support/PictureFiles.h"
#include "support/RequestProbe.h"
#include "support/WriteFaults.h"

#include "InviteShareSteps.h"

#include "account/HeadImageFile.h"
#include "account/PersonCollCell.h"
#include "account/PersonHeaderView.h"
#include "account/PersonViewController.h"
#include "platform/AlertController.h"
#include "platform/AppPaths.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/PictureButton.h"
#include "platform/ScrollView.h"
#include "platform/ShareClient.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "shell/IsLogin.h"
#include "shell/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The person centre: header, counters, the two pages and their rows, logout and the
// invitation share.
class TestPerson : public QObject
{
    Q_OBJECT

    static inline const QString Token = QStringLiteral("0123456789abcdef-person");
    // Equals the user field in the index_data reply scripted by launch, and countersOnTheWire
    // expects the logged-in header to show it.
    static inline const QString Phone = QStringLiteral("13800000000");
    // Mixes quoted values with a bare number (count_user_car is 2, not "2"). Tests expect the four
    // counters to read "25.50", "3", "2", "7", so a number is shown as plain text too.
    static inline const QByteArray Counters =
        R"({"code":0,"msg":"","data":{"pk":"25.50","count_djq":"3","count_user_car":2,"count_shop_fav":"7"}})";
    std::unique_ptr<AppHarness> m_app;

    // Starts the app (logged in or not), waits for the home page's first answer, which sets
    // the session's phone, and opens the person tab.
    PersonViewController *launch(bool loggedIn)
    {
        // Without this, no token is stored, and the tests then expect a single space to be sent as
        // the token.
        if (loggedIn)
            m_app->setStoredDefault(QStringLiteral("username"), Token);
        m_app->server().respond(QStringLiteral("index_data"),
                                ScriptedResponse::json(R"({"code":0,"data":{"user":"13800000000"}})"));
        // Made before launch so that the first index_data reply is counted even if it finishes
        // during launch.
        FinishedReplies finished;
        m_app->launchToTabBar();
        // The wait's result is ignored. If no reply arrives, launch still selects the tab, and the
        // later checks fail instead.
        AppHarness::waitFor([&] { return finished.count(QStringLiteral("index_data")) >= 1; });
        return showPersonTab();
    }

    PersonViewController *showPersonTab()
    {
        m_app->tabBar()->setSelectedIndex(2);
        // May yield null if tab 2 does not show a PersonViewController, so callers QVERIFY it
        // where that matters.
        return m_app->top<PersonViewController>();
    }

    // Shows the person tab again after another tab, as a person returning to it would.
    void reappear()
    {
        // Tab 0 then tab 2 makes the person screen disappear and appear again. The tests rely on
        // that appearance to send a new user_info request.
        m_app->tabBar()->setSelectedIndex(0);
        m_app->tabBar()->setSelectedIndex(2);
    }

    static QStringList shownCounts(PersonViewController *person)
    {
        QStringList counts;
        // Always reads exactly four labels, matching the four counter keys in Counters.
        for (int i = 0; i < 4; ++i)
            counts << person->counter(i)->countLabel()->text();
        return counts;
    }

    bool waitForCounters(PersonViewController *person, const QStringList &counts)
    {
        // Polls until all four labels equal counts in order, so a partly updated set does not
        // pass.
        return AppHarness::waitFor([&] { return shownCounts(person) == counts; });
    }

    static QString nameOf(const ViewController *screen)
    {
        // Falls back to the class name when no object name is set, so expected names in the data
        // rows work either way.
        return screen->objectName().isEmpty() ? QString::fromLatin1(screen->metaObject()->className())
                                              : screen->objectName();
    }

    // The logout button, scrolled into view.
    static QPushButton *exitButton(PersonViewController *person)
    {
        // The exit row can lie outside the visible area. Scrolling and then processing events lets
        // the scroll take effect before the button is read.
        TableView *table = person->tableView3();
        table->scrollTo(table->model()->index(PersonViewController::ExitRow, 0));
        QCoreApplication::processEvents();
        return person->exitButton();
    }

    // Turns to the "更多" page with its button and waits for the pager to get there.
    void showMorePage(PersonViewController *person)
    {
        // Waits until the pager's animation has stopped, so row taps hit the settled second page.
        m_app->click(person->button3());
        QVERIFY(AppHarness::waitFor([&] { return !person->scrollView()->isAnimating(); }));
    }

    // The window shows the alert with this message and the one action "确定"; none when the
    // message is empty.
    void showsAlert(const QString &message)
    {
        // An empty message means no alert may be showing; this is checked at once, without
        // waiting.
        if (message.isEmpty()) {
            QVERIFY(!m_app->alert());
            return;
        }
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        // Exactly one action, "确定"; a second button would fail this comparison.
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
    }

    // Taps the avatar, chooses "相册" and picks the file.
    void pickAvatar(PersonViewController *person, const QString &path)
    {
        // headOO opens an action sheet, and its "相册" action leads to the photo picker.
        m_app->click(person->headerView()->headOO());
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("相册"));
        QVERIFY(AppHarness::pickPhoto(path));
    }

    // A flat photo of a phone camera's size, as a file in folder.
    static QString phonePhoto(const QTemporaryDir &folder, const QString &name, const QSize &size, const QColor &colour)
    {
        const QString path = folder.filePath(name);
        // The suffix picks the encoding: .png gives a flat PNG, and any other name gives a flat
        // JPEG.
        const QByteArray bytes = name.endsWith(QLatin1String(".png")) ? PictureFiles::flatPng(size, colour)
                                                                       : PictureFiles::flatJpeg(size, colour);
        // Returns an empty path when saving fails, which callers check with isEmpty.
        return PictureFiles::save(path, bytes) ? path : QString();
    }

    // The stored avatar's size, read from its file.
    static QSize storedSize(PersonViewController *person)
    {
        QImageReader stored(person->imagePath());
        // Gives an invalid QSize unless the stored file reads as PNG, so a missing file counts as
        // not stored. avatarReadWhileAnotherTabIsShown polls on isValid for this reason.
        return stored.format() == "png" ? stored.size() : QSize();
    }

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup() { m_app.reset(); }

    void loggedOutFirstStart()
    {
        // The refusal keeps every counter blank for a logged-out start.
        m_app->server().respond(QStringLiteral("user_info"), ScriptedResponse::json(R"({"code":1,"msg":"请先登录"})"));
        PersonViewController *person = launch(false);
        QVERIFY(person);
        PersonHeaderView *header = person->headerView();
        QCOMPARE(header->nameLabel()->text(), QStringLiteral("请登录"));
        // Logged out, the name label is enabled so that it can be tapped to log in, while the
        // avatar button is disabled.
        QVERIFY(header->nameLabel()->isEnabled());
        QVERIFY(!header->headOO()->isEnabled());
        QVERIFY(header->avatar().isNull());
        QCOMPARE(person->collArray(),
                 (QStringList{QStringLiteral("余额"), QStringLiteral("代金券"), QStringLiteral("车辆"), QStringLiteral("收藏")}));
        // The server refuses the logged-out token; no counter shows a value.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("user_info")));
        // With no stored token, the request carries a single space as its token.
        QCOMPARE(m_app->server().last(QStringLiteral("user_info")).formValue(QStringLiteral("token")), QStringLiteral(" "));
        // QStringList(4, QString()) is four empty strings, one per counter.
        QCOMPARE(shownCounts(person), QStringList(4, QString()));
        // The "订单" page is the one selected at start.
        QVERIFY(person->button1()->isChecked());
        QVERIFY(!person->button3()->isChecked());

        showMorePage(person);
        QPushButton *exit = exitButton(person);
        QVERIFY(exit);
        QCOMPARE(exit->text(), QStringLiteral("未登录"));
        // While logged out, tapping the exit button raises no confirmation alert.
        m_app->click(exit);
        QVERIFY(!m_app->alert());

        // "请登录" opens the login screen.
        m_app->click(header->nameLabel());
        QCOMPARE(nameOf(m_app->topScreen()), QStringLiteral("LoginViewController"));
        // Every screen opened from the person tab is expected to hide the bottom bar.
        QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
    }

    // Every counter and row, logged in and out: what a tap opens.
    // However wide the window, the header's ground runs on under the whole see-through bar:
    // no strip of the window's grey shows at the bar's end.
    void headerGroundFillsTheBarAtAnyWidth_data()
    {
        // A narrow width and a wide one. A background sized for the narrow width would leave the
        // window grey showing at 900.
        QTest::addColumn<int>("width");
        QTest::newRow("375") << 375;
        QTest::newRow("900") << 900;
    }
    void headerGroundFillsTheBarAtAnyWidth()
    {
        QFETCH(int, width);
        PersonViewController *person = launch(false);
        QVERIFY(person);
        m_app->window()->resize(width, Window::Height);
        // QTRY_COMPARE waits for the resize to reach the person screen before the window is
        // grabbed.
        QTRY_COMPARE(person->width(), width);
        NavigationBar *bar = person->navigationController()->navigationBar();
        const QImage shown = m_app->window()->grab().toImage();
        const QColor grey = person->navigationController()->palette().color(QPalette::Window);
        const QPoint barTop = bar->mapTo(m_app->window(), QPoint());
        // Samples 4 pixels below the bar's top at the left edge, the middle and near the right
        // edge. Each sample must differ from the navigation controller's window colour, and the
        // failing x is printed.
        for (const int x : {2, width / 2, width - 3})
            QVERIFY2(shown.pixelColor(barTop + QPoint(x, 4)) != grey, qPrintable(QString::number(x)));
        if (width == 900)
            m_app->screenshot(QStringLiteral("person_width_900"));
    }

    void targets_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("place");   // "counter", "order" or "more"
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("opens");

        const QString login = QStringLiteral("LoginViewController");
        const QStringList counters{"WithdrawViewController", "MyTokeitViewController", "MyCarViewController",
                                   "MyFavouriteViewController"};
        const QStringList orders{"WashList", "BaoYangListViewController", "BaoXianListViewController", "WeiQiListVC",
                                 "WeiXiuListVC"};
        // Row 1 of the "更多" page is the invite share, which opens no screen. Its entry is empty,
        // it gets no row here, and inviteShare covers it.
        const QStringList more{"NewVIPViewController", "", "RevisePhone", "RevisePawd", "AdviceViewController",
                               "AboutUSViewController"};
        for (bool loggedIn : {true, false}) {
            const char *state = loggedIn ? "logged in" : "logged out";
            for (int i = 0; i < counters.size(); ++i)
                QTest::addRow("%s, counter %d", state, i) << loggedIn << "counter" << i << (loggedIn ? counters[i] : login);
            for (int i = 0; i < orders.size(); ++i)
                QTest::addRow("%s, order row %d", state, i) << loggedIn << "order" << i << (loggedIn ? orders[i] : login);
            // Row 5 is left out here and added below with the same target in both states.
            for (int i : {0, 2, 3, 4})
                QTest::addRow("%s, more row %d", state, i) << loggedIn << "more" << i << (loggedIn ? more[i] : login);
            // The about page needs no login.
            QTest::addRow("%s, about", state) << loggedIn << "more" << 5 << more[5];
        }
    }
    void targets()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, place);
        QFETCH(int, index);
        QFETCH(QString, opens);

        PersonViewController *person = launch(loggedIn);
        if (place == QLatin1String("counter")) {
            m_app->click(person->counter(index));
        } else if (place == QLatin1String("order")) {
            QVERIFY(AppHarness::tapRow(person->tableView1(), index));
        } else {
            showMorePage(person);
            QVERIFY(AppHarness::tapRow(person->tableView3(), index));
        }
        // Waits for any screen to replace the person screen, then checks which one it is.
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != person; }));
        QCOMPARE(nameOf(m_app->topScreen()), opens);
        QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
        // The stack must hold exactly two controllers, the person screen and the one just pushed,
        // so a tap pushes only one screen.
        QCOMPARE(m_app->navigation()->viewControllers().size(), 2);
    }

    // The counters ask with the token and the city known so far, on every appearance.
    void countersOnTheWire()
    {
        // Holding get_city_id keeps the city unknown when user_info is first sent.
        m_app->server().hold(QStringLiteral("get_city_id"));
        m_app->server().respond(QStringLiteral("user_info"), ScriptedResponse::json(Counters));
        PersonViewController *person = launch(true);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("user_info")));
        // Before the home page learned its city, the city goes empty.
        QCOMPARE(m_app->server().last(QStringLiteral("user_info")).rawPairs(),
                 (QList<QByteArray>{"city_id=", "token=" + Token.toLatin1()}));
        QVERIFY(waitForCounters(person, {QStringLiteral("25.50"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("7")}));
        QCOMPARE(person->headerView()->nameLabel()->text(), Phone);
        // Logged in, the name label shows the phone and is disabled, and the avatar button is
        // enabled. This is the reverse of the logged-out header.
        QVERIFY(!person->headerView()->nameLabel()->isEnabled());
        QVERIFY(person->headerView()->headOO()->isEnabled());

        m_app->server().respond(QStringLiteral("get_city_id"), ScriptedResponse::json(R"({"code":0,"data":{"id":"137"}})"));
        m_app->server().release(QStringLiteral("get_city_id"));
        // Waits until the shared login manager holds the city before reappearing, so the next
        // user_info request can carry it.
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->cityid == QLatin1String("137"); }));
        reappear();
        // The second user_info request is the one sent on reappearance.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("user_info"), 2));
        QCOMPARE(m_app->server().last(QStringLiteral("user_info")).formValue(QStringLiteral("city_id")), QStringLiteral("137"));
    }

    // What a later answer does to counters already shown.
    void laterAnswers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("shown");
        // A reply that is refused, has no data object, cannot be parsed, or has a non-numeric code
        // leaves Counters' four values on screen.
        const QStringList kept{QStringLiteral("25.50"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("7")};
        // A null, an array or a missing key each show as 0, while pk keeps its text.
        QTest::newRow("missing counters read 0")
            << QByteArray(R"({"code":0,"data":{"pk":"9.00","count_djq":null,"count_shop_fav":[]}})")
            << QStringList{QStringLiteral("9.00"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        // Numbers must show as written. 12.5 stays 12.5, and 10000000000000001 keeps its final 1,
        // which a double would lose because it holds integers exactly only up to 2^53.
        QTest::newRow("numbers as the server wrote them")
            << QByteArray(R"({"code":0,"data":{"pk":12.5,"count_djq":0,"count_user_car":"1","count_shop_fav":10000000000000001}})")
            << QStringList{QStringLiteral("12.5"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("10000000000000001")};
        QTest::newRow("refused") << QByteArray(R"({"code":1,"msg":"请先登录"})") << kept;
        QTest::newRow("no data") << QByteArray(R"({"code":0,"data":""})") << kept;
        QTest::newRow("not JSON") << QByteArray("<html>502</html>") << kept;
        QTest::newRow("code as other text") << QByteArray(R"({"code":"ok","data":{"pk":"1"}})") << kept;
    }
    void laterAnswers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, shown);
        // respondOnce serves Counters to the first request only, so the reply to the second
        // request comes from the row's data.
        m_app->server().respondOnce(QStringLiteral("user_info"), ScriptedResponse::json(Counters));
        PersonViewController *person = launch(true);
        QVERIFY(waitForCounters(person, {QStringLiteral("25.50"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("7")}));

        m_app->server().respond(QStringLiteral("user_info"), ScriptedResponse::json(reply));
        // Counts only replies that finish from here on, which means the one triggered by reappear.
        FinishedReplies finished;
        reappear();
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("user_info")) == 1; }));
        QCOMPARE(shownCounts(person), shown);
    }

    void logoutAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << QStringLiteral("取消");
        QTest::newRow("confirm") << QStringLiteral("确定");
    }
    void logoutAsksFirst()
    {
        QFETCH(QString, answer);
        m_app->server().respond(QStringLiteral("user_info"), ScriptedResponse::json(Counters));
        PersonViewController *person = launch(true);
        QVERIFY(waitForCounters(person, {QStringLiteral("25.50"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("7")}));
        // The user's own avatar is on screen.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // Writing the file and then reappearing makes the header read the stored picture.
        QVERIFY(HeadImageFile::write(picture));
        reappear();
        QVERIFY(!person->headerView()->avatar().isNull());

        showMorePage(person);
        QCOMPARE(exitButton(person)->text(), QStringLiteral("退出登录"));
        m_app->click(exitButton(person));
        // The confirmation is expected immediately after the tap, so alert() is checked without
        // waiting.
        QVERIFY(m_app->alert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("确定要退出登录吗?"));
        QCOMPARE(m_app->alert()->actionTitles(), (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
        m_app->tapAlert(answer);

        const bool loggedOut = answer == QStringLiteral("确定");
        // isLog stays true after "取消" and becomes false after "确定".
        QCOMPARE(IsLogin::sharedManager()->isLog, !loggedOut);
        if (!loggedOut) {
            QCOMPARE(exitButton(person)->text(), QStringLiteral("退出登录"));
            QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), Token);
            QCOMPARE(shownCounts(person).first(), QStringLiteral("25.50"));
            return;
        }
        // A logout stores a single space as the username, both in the manager and in the user
        // defaults. This is the same value a logged-out start sends as its token.
        QCOMPARE(IsLogin::sharedManager()->username, QStringLiteral(" "));
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), QStringLiteral(" "));
        // refresh is the same flag that avatarOutlivesTheSession sets to make the home tab reload.
        QVERIFY(IsLogin::sharedManager()->refresh);
        QCOMPARE(exitButton(person)->text(), QStringLiteral("未登录"));
        QCOMPARE(person->headerView()->nameLabel()->text(), QStringLiteral("请登录"));
        // The counters of the user who left go; the picture stays on the device and on screen.
        QCOMPARE(shownCounts(person), QStringList(4, QString()));
        QCOMPARE(person->headerView()->avatar().pixelColor(20, 20), QColor(Qt::blue));
        QVERIFY(QFile::exists(person->imagePath()));
        // The screen asked again, with the logged-out token.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("user_info"), 3));
        QCOMPARE(m_app->server().last(QStringLiteral("user_info")).formValue(QStringLiteral("token")), QStringLiteral(" "));
    }

    // A logout that cannot be written (a full disk, a file-size limit) still ends the stored
    // login: the user defaults file goes, so that the next start is logged out. Where not even
    // that can be done (a folder nothing can be changed in), the window says that the login
    // stays stored, and so it is.
    void logoutThatCannotBeWrittenEndsTheStoredLogin_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("loggedInAtTheNextStart");
        QTest::addColumn<QString>("message");
        // The message column is empty where no alert is expected, and showsAlert then checks that
        // none is shown.
        QTest::newRow("full disk") << QStringLiteral("full") << false << QString();
        QTest::newRow("file-size limit past the first bytes") << QStringLiteral("limit") << false << QString();
        QTest::newRow("read-only folder")
            << QStringLiteral("read-only") << true
            << QStringLiteral("退出登录未能保存，登录信息仍保存在这台电脑上，下次启动仍会登录。");
    }
    void logoutThatCannotBeWrittenEndsTheStoredLogin()
    {
        QFETCH(QString, fault);
        QFETCH(bool, loggedInAtTheNextStart);
        QFETCH(QString, message);
        PersonViewController *person = launch(true);
        showMorePage(person);
        m_app->click(exitButton(person));
        QVERIFY(m_app->alert());
        {
            // Both guards live in this inner block, so the fault ends when the block closes,
            // before the next start reads what was stored.
            std::unique_ptr<FileSizeLimit> limit;
            std::unique_ptr<ReadOnlyFolder> readOnly;
            if (fault == QLatin1String("read-only")) {
                readOnly = std::make_unique<ReadOnlyFolder>(AppPaths::dataDir());
                QVERIFY(readOnly->holds());
            } else {
                // A limit of 0 bytes stands for a full disk. 40 lets the first bytes through,
                // matching the "past the first bytes" row.
                limit = std::make_unique<FileSizeLimit>(fault == QLatin1String("full") ? 0 : 40);
                QVERIFY(limit->holds());
            }
            // Return confirms the logout alert, so the logout is written while the fault is in
            // place.
            m_app->pressKey(Qt::Key_Return);
            QVERIFY(!IsLogin::sharedManager()->isLog);
        }
        // This run is logged out either way.
        QCOMPARE(IsLogin::sharedManager()->username, QStringLiteral(" "));
        QCOMPARE(exitButton(person)->text(), QStringLiteral("未登录"));
        showsAlert(message);
        // A failed QVERIFY inside showsAlert only returns from the helper, so the test stops here
        // itself.
        if (QTest::currentTestFailed())
            return;

        // The next start.
        UserDefaults::standard().reload();
        m_app->launch();
        QCOMPARE(IsLogin::sharedManager()->isLog, loggedInAtTheNextStart);
        QCOMPARE(IsLogin::sharedManager()->username, loggedInAtTheNextStart ? Token : QStringLiteral(" "));
    }

    // An answer asked for before a logout, arriving after it, belongs to the user who left.
    void answerOfAnEndedSessionIsDropped()
    {
        PersonViewController *person = launch(true);
        // Held so that the reply to the reappear request can be released after the logout.
        m_app->server().hold(QStringLiteral("user_info"));
        m_app->server().respond(QStringLiteral("user_info"), ScriptedResponse::json(Counters));
        reappear();
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("user_info"), 2));
        Session::forceLogout();
        FinishedReplies finished;
        m_app->server().release(QStringLiteral("user_info"));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("user_info")) >= 1; }));
        // The late reply's counters must not appear; all four stay empty.
        QCOMPARE(shownCounts(person), QStringList(4, QString()));
    }

    // A tap beside the logout button, in the row's margin, opens "关于我们", logged in or not;
    // the session stays.
    void logoutRowMarginOpensAbout_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("logged out") << false;
    }
    void logoutRowMarginOpensAbout()
    {
        QFETCH(bool, loggedIn);
        PersonViewController *person = launch(loggedIn);
        showMorePage(person);
        TableView *table = person->tableView3();
        const QModelIndex exitRow = table->model()->index(PersonViewController::ExitRow, 0);
        table->scrollTo(exitRow);
        const QRect row = table->visualRect(exitRow);
        // The click lands 5 pixels in from the row's left edge, at its vertical middle: inside the
        // row but beside the button.
        const QPoint margin = table->viewport()->mapTo(m_app->window(), QPoint(row.left() + 5, row.center().y()));
        AppHarness::clickAt(m_app->window(), margin);
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() != person; }));
        QCOMPARE(nameOf(m_app->topScreen()), QStringLiteral("AboutUSViewController"));
        QVERIFY(!m_app->alert());
        // The margin tap must neither log out nor log in, so isLog keeps its starting value.
        QCOMPARE(IsLogin::sharedManager()->isLog, loggedIn);
    }

    // The picture stays on the device and on screen whatever ends the session.
    void avatarOutlivesTheSession_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("refused by the server") << QStringLiteral("forced");
        QTest::newRow("a later start, logged out") << QStringLiteral("restart");
    }
    void avatarOutlivesTheSession()
    {
        QFETCH(QString, end);
        PersonViewController *person = launch(true);
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(HeadImageFile::write(picture));
        reappear();
        QCOMPARE(person->headerView()->avatar().pixelColor(20, 20), QColor(Qt::blue));

        if (end == QLatin1String("forced")) {
            // The home page's next reload is refused.
            m_app->server().respond(QStringLiteral("index_data"), ScriptedResponse::json(R"({"code":1,"msg":"请重新登录"})"));
            // Setting refresh makes the home tab reload when it is selected, and that reload gets
            // the refusal scripted above.
            IsLogin::sharedManager()->refresh = true;
            m_app->tabBar()->setSelectedIndex(0);
            QVERIFY(AppHarness::waitFor([] { return !IsLogin::sharedManager()->isLog; }));
            // The person screen is fetched again once the forced logout has happened.
            person = showPersonTab();
        } else {
            // A single space as the stored username is the logged-out state that the next start
            // reads.
            UserDefaults::standard().setString(QStringLiteral("username"), QStringLiteral(" "));
            m_app->launchToTabBar();
            person = showPersonTab();
            QVERIFY(!IsLogin::sharedManager()->isLog);
        }
        QVERIFY(person);
        QCOMPARE(person->headerView()->nameLabel()->text(), QStringLiteral("请登录"));
        // The picture file stays in place when the session ends, and the header still shows it.
        QVERIFY(QFile::exists(person->imagePath()));
        QCOMPARE(person->headerView()->avatar().pixelColor(20, 20), QColor(Qt::blue));
        m_app->screenshot(QStringLiteral("person_logged_out_with_avatar"));
    }

    // The selected page button follows the page shown: after a tap on either button, even
    // the one already selected, and after a swipe, which settles on a whole page.
    void pageSelection()
    {
        PersonViewController *person = launch(true);
        ScrollView *pager = person->scrollView();
        // Names the checked buttons: both checked would read "订单更多", and none an empty string.
        auto selected = [&] {
            return QString::fromUtf8(person->button1()->isChecked() ? "订单" : "")
                 + QString::fromUtf8(person->button3()->isChecked() ? "更多" : "");
        };

        // "订单" tapped while selected stays selected.
        m_app->click(person->button1());
        // A second tap on the selected button must not uncheck it.
        m_app->click(person->button1());
        QCOMPARE(selected(), QStringLiteral("订单"));

        showMorePage(person);
        const int width = pager->width();
        // Each page is one window width wide, so the second page starts at offset x == width.
        QCOMPARE(width, m_app->window()->width());
        QCOMPARE(pager->contentOffset().x(), width);
        QCOMPARE(selected(), QStringLiteral("更多"));
        m_app->click(person->button3());
        QCOMPARE(selected(), QStringLiteral("更多"));

        // A short drag back springs back to "更多"; a long one (half the width) goes to "订单".
        pager->dragBy(width / 5);
        QCOMPARE(pager->contentOffset().x(), width);
        QCOMPARE(selected(), QStringLiteral("更多"));
        // A half-width drag to the right settles at offset 0, the "订单" page.
        pager->dragBy(width / 2);
        QCOMPARE(pager->contentOffset().x(), 0);
        QCOMPARE(selected(), QStringLiteral("订单"));
        // A negative drag moves forward to "更多" again.
        pager->dragBy(-width / 2);
        QCOMPARE(selected(), QStringLiteral("更多"));

        // The page survives another tab.
        reappear();
        QCOMPARE(selected(), QStringLiteral("更多"));
        QCOMPARE(pager->contentOffset().x(), width);
    }

    // A picked photo is cut square, stored as PNG, shown at once and again after a restart.
    void avatarPickedIsStoredAndShownAfterARestart()
    {
        QTemporaryDir photos;
        // The shorter side of a 120 x 80 photo is 80, so the square cut gives 80 x 80.
        QImage photo(120, 80, QImage::Format_RGB32);
        photo.fill(Qt::red);
        const QString path = photos.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(photo.save(path, "JPEG"));

        PersonViewController *person = launch(true);
        m_app->click(person->headerView()->headOO());
        QVERIFY(m_app->alert());
        QCOMPARE(m_app->alert()->style(), AlertController::Style::ActionSheet);
        QCOMPARE(m_app->alert()->actionTitles(),
                 (QStringList{QStringLiteral("相册"), QStringLiteral("相机"), QStringLiteral("取消")}));
        m_app->tapAlert(QStringLiteral("相册"));
        QVERIFY(AppHarness::pickPhoto(path));
        QVERIFY(AppHarness::waitFor([&] { return !person->headerView()->avatar().isNull(); }));
        QCOMPARE(person->headerView()->avatar().size(), QSize(80, 80));

        QFile stored(person->imagePath());
        // The path is fixed under the documents folder, so a later start finds the same file.
        QCOMPARE(QFileInfo(stored).absoluteFilePath(), AppPaths::documentsDir() + QStringLiteral("/ImageFile/headImage.png"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The PNG file signature shows that the stored file is a PNG even though the picked photo
        // was a JPEG.
        QCOMPARE(stored.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        stored.close();

        // The next start of the app shows it.
        m_app->launchToTabBar();
        person = showPersonTab();
        QVERIFY(person);
        const QImage shown = person->headerView()->avatar();
        QCOMPARE(shown.size(), QSize(80, 80));
        // JPEG compression shifts colours a little, so red only needs to be within 7 of 255.
        QVERIFY(qAbs(shown.pixelColor(40, 40).red() - 255) < 8);
    }

    // A photo of a current phone camera, a 48 MP JPEG or a 10000 x 10000 PNG, becomes the
    // avatar: cut square and stored as the small PNG the avatar needs, shown at once.
    void phonePhotoBecomesASmallAvatar_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("48 MP JPEG") << QStringLiteral("phone.jpg") << QSize(8000, 6000);
        QTest::newRow("10000 x 10000 PNG") << QStringLiteral("phone.png") << QSize(10000, 10000);
    }
    void phonePhotoBecomesASmallAvatar()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QTemporaryDir photos;
        const QColor colour(40, 90, 200);
        // An empty path means the large file could not be saved, and the test stops before
        // launching.
        const QString path = phonePhoto(photos, file, size, colour);
        QVERIFY(!path.isEmpty());

        PersonViewController *person = launch(true);
        pickAvatar(person, path);
        QVERIFY(AppHarness::waitFor([&] { return !person->headerView()->avatar().isNull(); }));
        const QImage shown = person->headerView()->avatar();
        // Each photo, whatever its size, is expected to end up HeadImageFile::Side pixels on each
        // side.
        QCOMPARE(shown.size(), QSize(HeadImageFile::Side, HeadImageFile::Side));
        QVERIFY(PictureFiles::nearColour(shown.pixelColor(HeadImageFile::Side / 2, HeadImageFile::Side / 2), colour));
        // The stored file, and not only the displayed image, must be the small PNG.
        QCOMPARE(storedSize(person), QSize(HeadImageFile::Side, HeadImageFile::Side));
        // No alert may appear: a large photo is not reported as a failure.
        QVERIFY(!m_app->alert());
        m_app->screenshot(QStringLiteral("person_avatar_from_phone_photo"));
    }

    // An avatar still being read when the person turns to another tab comes all the same: it
    // is stored, and shown on the way back.
    void avatarReadWhileAnotherTabIsShown()
    {
        QTemporaryDir photos;
        const QString path = phonePhoto(photos, QStringLiteral("phone.jpg"), QSize(8000, 6000), Qt::red);
        PersonViewController *person = launch(true);
        // Until letGo, the picked photo is not yet shown, which the isNull check below expects.
        BusyWorkers busy;
        pickAvatar(person, path);
        QVERIFY(person->headerView()->avatar().isNull());
        QToolButton *home = m_app->tabBar()->tabButton(0);
        // The home tab button is clicked by its position in the window, as a user would tap it.
        AppHarness::clickAt(m_app->window(), home->mapTo(m_app->window(), home->rect().center()));
        QTRY_COMPARE(m_app->tabBar()->selectedIndex(), 0);

        busy.letGo();
        // The file is stored while the home tab is shown. The lambda copies person, so it stays
        // valid after this block's locals change.
        QVERIFY(AppHarness::waitFor([person] { return storedSize(person).isValid(); }));
        QCOMPARE(storedSize(person), QSize(HeadImageFile::Side, HeadImageFile::Side));
        QToolButton *mine = m_app->tabBar()->tabButton(2);
        AppHarness::clickAt(m_app->window(), mine->mapTo(m_app->window(), mine->rect().center()));
        QTRY_COMPARE(m_app->tabBar()->selectedIndex(), 2);
        const QImage shown = person->headerView()->avatar();
        // Only a near match is required, because the JPEG source shifts colours a little.
        QVERIFY(PictureFiles::nearColour(shown.pixelColor(shown.width() / 2, shown.height() / 2), Qt::red));
    }

    // Whatever does not bring a stored picture leaves the avatar as it was.
    void avatarStaysWithoutANewPicture_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("message");   // the alert shown, if any
        QTest::newRow("no camera") << QStringLiteral("camera") << QStringLiteral("相机不可用");
        QTest::newRow("sheet cancelled") << QStringLiteral("sheet") << QString();
        QTest::newRow("pick cancelled") << QStringLiteral("picker") << QString();
        QTest::newRow("picture cannot be stored") << QStringLiteral("unwritable") << QStringLiteral("头像保存失败，请重试");
    }
    void avatarStaysWithoutANewPicture()
    {
        QFETCH(QString, road);
        QFETCH(QString, message);
        QTemporaryDir photos;
        QImage photo(60, 60, QImage::Format_RGB32);
        photo.fill(Qt::red);
        const QString path = photos.filePath(QStringLiteral("photo.png"));
        QVERIFY(photo.save(path, "PNG"));

        PersonViewController *person = launch(true);
        QImage earlier(60, 60, QImage::Format_RGB32);
        earlier.fill(Qt::blue);
        if (road == QLatin1String("unwritable")) {
            // The avatar's file name is taken by a folder, which no picture can replace.
            QVERIFY(QDir().mkpath(person->imagePath() + QStringLiteral("/taken")));
            // Set directly, because no file can be written at the avatar path here.
            person->headerView()->setAvatar(earlier);
        } else {
            // Stored and reappeared, so the blue avatar comes from the file.
            QVERIFY(HeadImageFile::write(earlier));
            reappear();
        }
        QCOMPARE(person->headerView()->avatar().pixelColor(30, 30), QColor(Qt::blue));

        m_app->click(person->headerView()->headOO());
        QVERIFY(m_app->alert());
        if (road == QLatin1String("camera")) {
            m_app->tapAlert(QStringLiteral("相机"));
        } else if (road == QLatin1String("sheet")) {
            m_app->tapAlert(QStringLiteral("取消"));
        } else {
            m_app->tapAlert(QStringLiteral("相册"));
            if (road == QLatin1String("picker"))
                QVERIFY(AppHarness::cancelPhotoPicker());
            else
                QVERIFY(AppHarness::pickPhoto(path));
        }
        // Each road either shows its message alert or, when the message column is empty, no alert
        // at all.
        showsAlert(message);
        if (QTest::currentTestFailed())
            return;
        // Whatever the road, the earlier blue picture must still be shown.
        QCOMPARE(person->headerView()->avatar().pixelColor(30, 30), QColor(Qt::blue));
    }

    // "荐者有礼" offers the installed apps, without a login and without asking a server.
    void inviteShare_data()
    {
        QTest::addColumn<bool>("qq");
        QTest::addColumn<bool>("weChat");
        QTest::addColumn<QStringList>("targets");
        // Each installed app contributes two share targets; with neither installed the list is
        // empty.
        QTest::newRow("QQ only") << true << false << QStringList{QStringLiteral("qq"), QStringLiteral("qzone")};
        QTest::newRow("WeChat only") << false << true << QStringList{QStringLiteral("wxsession"), QStringLiteral("wxtimeline")};
        QTest::newRow("none") << false << false << QStringList();
    }
    void inviteShare()
    {
        QFETCH(bool, qq);
        QFETCH(bool, weChat);
        QFETCH(QStringList, targets);
        // The values "1" and "0" mark each app as installed or not before launch reads them.
        m_app->setConfig(QStringLiteral("apps/qq"), qq ? QStringLiteral("1") : QStringLiteral("0"));
        m_app->setConfig(QStringLiteral("apps/wechat"), weChat ? QStringLiteral("1") : QStringLiteral("0"));
        PersonViewController *person = launch(false);
        showMorePage(person);
        // Waits for launch's own user_info first, so a request still in flight is not counted
        // against the share.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("user_info")));
        const int requestsBefore = int(m_app->server().requests().size());
        // Row 1 of the "更多" page is the invite share.
        QVERIFY(AppHarness::tapRow(person->tableView3(), 1));
        QCOMPARE(person->appArray(), targets);
        InviteShareSteps::shareToLastTarget(*m_app, targets);
        if (QTest::currentTestFailed())
            return;
        // After sharing, the person screen is still on top and no new request has reached the
        // server.
        QCOMPARE(m_app->topScreen(), person);
        QCOMPARE(int(m_app->server().requests().size()), requestsBefore);
    }
};

QTEST_MAIN(TestPerson)
#include "tst_person.moc"
