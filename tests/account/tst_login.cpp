/*
 * Drives the app's login, registration and recovery screens through an AppHarness, with a scripted
 * fake server, and checks what each form sends, what each reply does to the shared IsLogin
 * session, to the "username" key in UserDefaults on disk, and which screen ends on top. Each test
 * gets a fresh harness from init, scripts replies with respond before the click that triggers
 * them, and reads results from the session, the alert, the navigation stack and the file. Held
 * replies (holdNext, then release) let tests change the session meanwhile and check that a late
 * token is dropped. Relaunching after UserDefaults::standard().reload() stands for the next start
 * on the same data.
 */
#include "support/AppHarness.h"
#include "support/ReplyCodes.h"
#include "support/RequestProbe.h"
#include "support/WriteFaults.h"

#include "account/Forgotpswd.h"
#include "account/LoginViewController.h"
#include "account/PersonHeaderView.h"
#include "account/PersonViewController.h"
#include "account/RevisePawd.h"
#include "account/ZhuCeViewController.h"
#include "garage/MyCarViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/UserDefaults.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The login screen: what it sends, what a reply does to the session, and where it returns.
class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // Opens the login screen over the root of the person tab.
    LoginViewController *openLogin()
    {
        // Index 2 is the person tab; selecting it first makes topScreen the root the login screen
        // is pushed over.
        m_app->tabBar()->setSelectedIndex(2);
        LoginGate::pushLogin(m_app->topScreen());
        return m_app->top<LoginViewController>();
    }

    // Typing goes through the harness rather than setText, so the fields change as they do for a
    // user.
    void typeCredentials(LoginViewController *login, const QString &phone, const QString &password)
    {
        m_app->type(login->username(), phone);
        m_app->type(login->password(), password);
    }

    // The person tab, shown by its button.
    PersonViewController *personPage()
    {
        // Clicks the tab button rather than setting the index, so the page is reached the way a
        // user reaches it.
        m_app->click(m_app->tabBar()->tabButton(2));
        return m_app->top<PersonViewController>();
    }

    // Tests compare this label to the logged-in phone number or to "请登录" to tell whether the page
    // shows a session.
    static QString nameShown(PersonViewController *person) { return person->headerView()->nameLabel()->text(); }

    // What UserDefaults.json holds on disk under "username" (null when the file has none).
    static QString storedOnDisk()
    {
        // Reads the file itself rather than UserDefaults' in-memory value, so a test sees only
        // what was really written.
        QFile file(UserDefaults::standard().filePath());
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("username")).toString();
    }

    // Uses the navigation bar's back button, so leaving a screen runs the same path as a user tap.
    void goBack() { m_app->click(m_app->navigation()->navigationBar()->backButton()); }

    // On the person page: "请登录", the number and password, "登录".
    void sendLogin(const QString &phone)
    {
        // The header's name label is the "请登录" entry point while logged out; it is expected to
        // push the login screen.
        m_app->click(m_app->top<PersonViewController>()->headerView()->nameLabel());
        LoginViewController *login = m_app->top<LoginViewController>();
        // QVERIFY here returns only from this helper; callers check QTest::currentTestFailed()
        // before going on.
        QVERIFY(login);
        typeCredentials(login, phone, QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
    }

    // On the person page: "请登录", "快速注册", the form, "注册".
    void sendRegistration(const QString &phone)
    {
        m_app->click(m_app->top<PersonViewController>()->headerView()->nameLabel());
        QVERIFY(m_app->top<LoginViewController>());
        // The registration screen is reached through the login screen's button found by object
        // name, not by calling its slot.
        m_app->click(m_app->find<QPushButton>(QStringLiteral("zhuceButton")));
        auto *form = m_app->top<ZhuCeViewController>();
        QVERIFY(form);
        // Both password fields carry the same text, so the form is expected to pass its own checks
        // and send reg_user.
        const QList<QPair<QLineEdit *, QString>> texts{
            {form->phone(), phone},
            {form->imgNumber(), QStringLiteral("AB12")},
            {form->mesNumber(), QStringLiteral("123456")},
            {form->passwordOne(), QStringLiteral("secret1")},
            {form->passwordTwo(), QStringLiteral("secret1")}};
        // Each field is typed in form order; the pair list keeps field and text together.
        for (const auto &[field, text] : texts)
            m_app->type(field, text);
        m_app->click(form->yesButton());
    }

    // Turns the person page to "更多".
    void showMorePage(PersonViewController *person)
    {
        // button3 turns the page to "更多"; the wait lets the scroll animation finish so the table
        // is in place before it is used.
        m_app->click(person->button3());
        QVERIFY(AppHarness::waitFor([&] { return !person->scrollView()->isAnimating(); }));
    }

    // What the person does on the person page while a reply is held back: "login PHONE",
    // "register PHONE", "logout", or "home refused" (the home page's next request refused, as
    // a server refuses the logged-out token).
    void doOnPersonPage(const QString &step)
    {
        // The step is split at the first space: "login 13800000000" gives what "login" and phone
        // "13800000000"; "home refused" gives what "home", and phone is not used.
        IsLogin *session = IsLogin::sharedManager();
        const QString what = step.section(QLatin1Char(' '), 0, 0);
        const QString phone = step.section(QLatin1Char(' '), 1);
        auto *person = m_app->top<PersonViewController>();
        QVERIFY(person);
        if (what == QLatin1String("login") || what == QLatin1String("register")) {
            // Both helpers return void, so the conditional only picks which flow to run.
            what == QLatin1String("login") ? sendLogin(phone) : sendRegistration(phone);
            // Login and registration are expected to return to the person page with isLog set;
            // waiting on both avoids reading the session while a screen is still on top.
            QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == person && session->isLog; }));
            QCOMPARE(session->phone, phone);
        } else if (what == QLatin1String("logout")) {
            showMorePage(person);
            TableView *table = person->tableView3();
            // The exit row is scrolled into view before its button is clicked, since the button
            // sits in that row.
            table->scrollTo(table->model()->index(PersonViewController::ExitRow, 0));
            m_app->click(person->exitButton());
            // Logging out asks first; only after "确定" is tapped must isLog be cleared.
            QVERIFY(m_app->alert());
            QCOMPARE(m_app->alert()->message(), QStringLiteral("确定要退出登录吗?"));
            m_app->tapAlert(QStringLiteral("确定"));
            QVERIFY(!session->isLog);
        } else if (what == QLatin1String("home")) {
            // Created before the tab is shown, so the index_data reply it triggers is counted.
            FinishedReplies finished;
            m_app->server().respond(QStringLiteral("index_data"),
                                    ScriptedResponse::json(R"({"code":1,"msg":"请重新登录"})"));
            // refresh is raised before the home tab is shown; the wait below then needs at least
            // one index_data reply, which gets the scripted refusal with code 1.
            session->refresh = true;
            m_app->click(m_app->tabBar()->tabButton(0));
            QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("index_data")) >= 1; }));
            // Returns to the person tab so the next step and the checks start from the person page
            // again.
            QVERIFY(personPage());
        } else {
            // Any step name not handled above fails the row instead of being skipped silently.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

private slots:
    void init()
    {
        // A new harness for each test, so no stack, server script or alert carries over from the
        // one before.
        m_app = std::make_unique<AppHarness>();
        m_app->launchToTabBar();
    }

    void cleanup() { m_app.reset(); }

    void emptyFieldsSendNothing_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        // Each row leaves exactly one of the two fields empty; the other is filled so only the
        // missing one can stop the send.
        QTest::newRow("no phone") << QString() << QStringLiteral("secret1");
        QTest::newRow("no password") << QStringLiteral("13800000000") << QString();
    }
    void emptyFieldsSendNothing()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        LoginViewController *login = openLogin();
        QVERIFY(login);
        typeCredentials(login, phone, password);
        m_app->click(login->loginButton());
        // No login_user request may be counted, no alert raised, and the login screen stays on
        // top.
        QCOMPARE(pendingRequests(QStringLiteral("login_user")), 0);
        QVERIFY(!m_app->alert());
        QCOMPARE(m_app->topScreen(), login);
    }

    void refusedLoginStaysLoggedOut()
    {
        // Code 1 is a refusal; its msg is expected as the alert's message.
        m_app->server().respond(QStringLiteral("login_user"),
                                ScriptedResponse::json(R"({"code":1,"msg":"手机号或密码错误","data":""})"));
        LoginViewController *login = openLogin();
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("wrong"));
        m_app->click(login->loginButton());
        QCOMPARE(pendingRequests(QStringLiteral("login_user")), 1);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("登录失败"));
        QCOMPARE(m_app->alert()->message(), QStringLiteral("手机号或密码错误"));
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        m_app->tapAlert(QStringLiteral("确定"));

        const IsLogin *session = IsLogin::sharedManager();
        QVERIFY(!session->isLog);
        // A single space is the session's logged-out username, as the later checks on logout and
        // next start also expect.
        QCOMPARE(session->username, QStringLiteral(" "));
        QVERIFY(!session->refresh);
        // The refusal must write nothing under "username", so the key stays null.
        QVERIFY(UserDefaults::standard().stringForKey(QStringLiteral("username")).isNull());
        QCOMPARE(m_app->topScreen(), login);
        // Both fields keep what was typed, so the user can correct the password and retry.
        QCOMPARE(login->username()->text(), QStringLiteral("13800000000"));
        QCOMPARE(login->password()->text(), QStringLiteral("wrong"));
    }

    // A login or registration whose reply is late opens a session only while the login is as it
    // was when it was sent. Once the person has logged out, logged in or registered since, the
    // late token is dropped: not in the window, not on disk, not at the next start. A screen
    // that was only left still logs in, and so does a refusal of the logged-out token, which
    // ends no session.
    void aLateReplyOpensOnlyTheLoginItWasSentIn_data()
    {
        // The response for this action is held, so its reply arrives only after the "meanwhile"
        // steps.
        QTest::addColumn<QString>("action");   // the request held back: "login_user" or "reg_user"
        QTest::addColumn<QString>("phone");    // the number it was sent for
        // Steps run on the person page while the reply is held, in the forms doOnPersonPage takes;
        // opens says whether the late reply may still set up its own session.
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<bool>("opens");
        const QString login = QStringLiteral("login_user");
        const QString registration = QStringLiteral("reg_user");
        // Builds one row from a plain name and phone, turning the C strings into QString for the
        // columns.
        const auto row = [](const char *name, const QString &action, const char *phone, const QStringList &steps,
                            bool opens) {
            QTest::newRow(name) << action << QString::fromLatin1(phone) << steps << opens;
        };
        const QString loginAgain = QStringLiteral("login 13800000000");
        // Logged in again and then out: the late reply must not undo the logout, so opens is
        // false.
        row("login, logged in again, then out", login, "13800000000", {loginAgain, QStringLiteral("logout")}, false);
        // Sent for 13900000000, but 13800000000 logs in meanwhile; that session must stay.
        row("login, logged in again as the other account", login, "13900000000", {loginAgain}, false);
        // A registration in between changes the login, so the late login is dropped.
        row("login, registered in between", login, "13800000000", {QStringLiteral("register 13900000001")}, false);
        // Only the login screen was left; nothing changed the session, so the late reply still
        // logs in.
        row("login, its screen only left", login, "13800000000", {}, true);
        // A refusal of the logged-out token ends no session, so the late login still opens.
        row("login, the logged-out token refused meanwhile", login, "13800000000", {QStringLiteral("home refused")},
            true);
        // The same changes as the login rows, but with the registration reply held back.
        row("registration, logged in, then out", registration, "13900000001", {loginAgain, QStringLiteral("logout")},
            false);
        row("registration, logged in in between", registration, "13900000001", {loginAgain}, false);
        row("registration, its screen only left", registration, "13900000001", {}, true);
    }
    void aLateReplyOpensOnlyTheLoginItWasSentIn()
    {
        QFETCH(QString, action);
        QFETCH(QString, phone);
        QFETCH(QStringList, meanwhile);
        QFETCH(bool, opens);
        // A token distinct from the "-again" and "-registered" tokens below, so the checks can
        // tell whose reply set the session.
        const QString lateToken = QStringLiteral("1a7e0b3c5d9f2e4a-late");
        FakeHttpServer &server = m_app->server();
        // ScriptedResponse::ok is given the token wrapped in quotes, so "data" reads as a JSON
        // string.
        server.respond(action, ScriptedResponse::ok('"' + lateToken.toUtf8() + '"'));
        // The next request to this action is held until release below, so its reply comes after
        // the meanwhile steps.
        server.holdNext(action);

        // 个人 → 请登录 → the number → 登录 (or on to 注册) → 返回, while the server holds the reply.
        PersonViewController *person = personPage();
        QVERIFY(person);
        action == QLatin1String("login_user") ? sendLogin(phone) : sendRegistration(phone);
        // The send helpers use QVERIFY, which only leaves the helper; this stops the test there.
        if (QTest::currentTestFailed())
            return;
        // The held request must have reached the server before the screens are left, so the reply
        // is truly late.
        QVERIFY(server.waitForRequest(action));
        // Goes back one screen at a time until only the person page is left: after a login the
        // stack is person and login (two entries, one back tap); after a registration it is
        // person, login and registration (three entries, two taps). Each tap waits for the stack
        // to shrink by one.
        for (qsizetype shown = m_app->navigation()->viewControllers().size(); shown > 1; --shown) {
            goBack();
            QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == shown - 1; }));
        }
        QCOMPARE(m_app->topScreen(), person);

        // Replies for the meanwhile steps, each with its own token, so a stored token shows which
        // login set it.
        server.respond(QStringLiteral("login_user"), ScriptedResponse::ok("\"0123456789abcdef-again\""));
        server.respond(QStringLiteral("reg_user"), ScriptedResponse::ok("\"0123456789abcdef-registered\""));
        // Each step is checked inside doOnPersonPage; a failure there stops the test before the
        // late reply is released.
        for (const QString &step : std::as_const(meanwhile)) {
            doOnPersonPage(step);
            if (QTest::currentTestFailed())
                return;
        }
        IsLogin *session = IsLogin::sharedManager();
        // When the row opens, the expected state is the late reply's; otherwise it is whatever the
        // meanwhile steps left, read now before the release and required unchanged after it. For
        // example, after "login, logged in again, then out" isLog is false, so the page must show
        // "请登录" and the file hold " ".
        const bool loggedIn = opens || session->isLog;
        const QString token = opens ? lateToken : session->username;
        const QString owner = opens ? phone : session->phone;
        const QString shown = opens ? phone : nameShown(person);
        const QString stored = opens ? lateToken : storedOnDisk();
        // When opens is true both checks compare values with themselves; they only test anything
        // for rows that must not open.
        QCOMPARE(shown, loggedIn ? owner : QStringLiteral("请登录"));
        QCOMPARE(stored, loggedIn ? token : QStringLiteral(" "));

        FinishedReplies finished;
        // The reply is scripted again just before the release, so the held request gets the late
        // token.
        server.respond(action, ScriptedResponse::ok('"' + lateToken.toUtf8() + '"'));
        server.release(action);
        // Waits for the held reply itself to finish before the session is read, so the checks see
        // its effect.
        QVERIFY(AppHarness::waitFor([&] { return finished.count(action) == 1; }));
        QCOMPARE(session->isLog, loggedIn);
        QCOMPARE(session->username, token);
        // The phone is only compared while logged in; after a logout the rows make no claim about
        // it.
        if (loggedIn)
            QCOMPARE(session->phone, owner);
        QCOMPARE(nameShown(person), shown);
        QCOMPARE(storedOnDisk(), stored);
        QCOMPARE(m_app->topScreen(), person);
        QVERIFY(!m_app->alert());

        // The next start, on the same data folder.
        UserDefaults::standard().reload();
        m_app->launchToTabBar();
        QCOMPARE(IsLogin::sharedManager()->isLog, loggedIn);
        QCOMPARE(IsLogin::sharedManager()->username, loggedIn ? token : QStringLiteral(" "));
        person = personPage();
        QVERIFY(person);
        // The page after the relaunch must match the session: "请登录" exactly when no login was
        // kept.
        QCOMPARE(nameShown(person) == QStringLiteral("请登录"), !loggedIn);
    }

    // A login screen left open on another tab can send a login while someone is logged in. A
    // change of password meanwhile is a change of the login too: the late login is dropped and
    // the changed password's token stays.
    void aLoginSentBeforeAPasswordChangeIsDropped()
    {
        FakeHttpServer &server = m_app->server();
        const QString changed = QStringLiteral("0123456789abcdef-changed");
        // The password change replies with code 0 and a new token in "data", which must become the
        // session's username.
        server.respond(QStringLiteral("pwd_modify"),
                       ScriptedResponse::json(R"({"code":0,"msg":"修改成功","data":"0123456789abcdef-changed"})"));
        // A login screen is pushed on the tab shown at launch and left waiting there while the
        // person tab is used.
        LoginGate::pushLogin(m_app->topScreen());
        auto *waiting = m_app->top<LoginViewController>();
        QVERIFY(waiting);

        PersonViewController *person = personPage();
        server.respond(QStringLiteral("login_user"), ScriptedResponse::ok("\"0123456789abcdef-first\""));
        // Logs in as 13800000000 with the "-first" token, so someone is logged in before the
        // waiting screen sends.
        doOnPersonPage(QStringLiteral("login 13800000000"));
        if (QTest::currentTestFailed())
            return;

        // Back on the home tab, the login screen sends another login; its reply is held.
        m_app->click(m_app->tabBar()->tabButton(0));
        // The waiting login screen is still on top of the home tab.
        QCOMPARE(m_app->topScreen(), waiting);
        server.respond(QStringLiteral("login_user"), ScriptedResponse::ok("\"1a7e0b3c5d9f2e4a-late\""));
        server.holdNext(QStringLiteral("login_user"));
        typeCredentials(waiting, QStringLiteral("13900000000"), QStringLiteral("velmora123"));
        m_app->click(waiting->loginButton());
        // The second login_user request, the first being the login made on the person page.
        QVERIFY(server.waitForRequest(QStringLiteral("login_user"), 2));

        // 个人 → 更多 → 修改密码 → 确认修改 → 确定.
        QCOMPARE(personPage(), person);
        showMorePage(person);
        // Row 3 of the "更多" table is expected to open RevisePawd.
        QVERIFY(AppHarness::tapRow(person->tableView3(), 3));
        auto *change = m_app->top<RevisePawd>();
        QVERIFY(change);
        m_app->type(change->oldTF(), QStringLiteral("velmora123"));
        m_app->type(change->nowTF(), QStringLiteral("n3w-pass"));
        m_app->click(change->button());
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("确定"));
        // After "确定" the session's username is the token from the pwd_modify reply.
        QCOMPARE(IsLogin::sharedManager()->username, changed);

        FinishedReplies finished;
        // The held login for 13900000000 finishes now, after the password change.
        server.release(QStringLiteral("login_user"));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("login_user")) == 1; }));
        QCOMPARE(IsLogin::sharedManager()->username, changed);
        // Phone, token, file and label all stay with the account whose password changed; none
        // moves to 13900000000.
        QCOMPARE(IsLogin::sharedManager()->phone, QStringLiteral("13800000000"));
        QCOMPARE(storedOnDisk(), changed);
        QCOMPARE(nameShown(person), QStringLiteral("13800000000"));
    }

    // Only a token the next start keeps logs in: a shorter one would be logged in for this run
    // and, without a word, logged out at the next start. It is a failed login.
    void onlyATokenTheNextStartKeepsLogsIn_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("opens");
        // Tokens of 3 and 11 characters must fail; 12 characters is the shortest that opens.
        QTest::newRow("3 characters") << QStringLiteral("abc") << false;
        QTest::newRow("11 characters") << QStringLiteral("0123456789a") << false;
        QTest::newRow("12 characters") << QStringLiteral("0123456789ab") << true;
    }
    void onlyATokenTheNextStartKeepsLogsIn()
    {
        QFETCH(QString, token);
        QFETCH(bool, opens);
        // The token goes out as a JSON string in "data", wrapped in quotes here.
        m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::ok('"' + token.toUtf8() + '"'));
        LoginViewController *login = openLogin();
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
        // Created before the click so the reply to this login is counted.
        FinishedReplies finished;
        m_app->click(login->loginButton());
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("login_user")) == 1; }));
        if (opens) {
            QVERIFY(!m_app->alert());
        } else {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->title(), QStringLiteral("登录失败"));
            QCOMPARE(m_app->alert()->message(), QStringLiteral("服务器返回异常，请稍后重试"));
            // Captures the failure alert under a fixed name while it is still shown.
            m_app->screenshot(QStringLiteral("login_token_too_short"));
            m_app->tapAlert(QStringLiteral("确定"));
            QCOMPARE(m_app->topScreen(), login);
            // A refused token leaves the logged-out username, refresh cleared and no "username" in
            // the file.
            QCOMPARE(IsLogin::sharedManager()->username, QStringLiteral(" "));
            QVERIFY(!IsLogin::sharedManager()->refresh);
            QVERIFY(storedOnDisk().isNull());
        }
        QCOMPARE(IsLogin::sharedManager()->isLog, opens);

        // The relaunch must agree with this run: a token that opened stays logged in, one that
        // failed stays out.
        UserDefaults::standard().reload();
        m_app->launchToTabBar();
        QCOMPARE(IsLogin::sharedManager()->isLog, opens);
    }

    // Replies that carry no login token never open a session, and the user is told.
    void replyWithoutTokenOpensNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        // A non-JSON body and an empty body: neither has a code or data.
        QTest::newRow("html page") << QByteArray("<html><body>502 Bad Gateway</body></html>");
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("array") << QByteArray("[]");
        // Code 0 with "data" missing, empty, or not a string: none gives a token.
        QTest::newRow("code 0 without data") << QByteArray(R"({"code":0,"msg":"登录成功"})");
        QTest::newRow("code 0 with empty data") << QByteArray(R"({"code":0,"msg":"","data":""})");
        QTest::newRow("code 0 with an object") << QByteArray(R"({"code":0,"msg":"","data":{"token":"x"}})");
        // A string token without any code still does not open a session.
        QTest::newRow("no code") << QByteArray(R"({"msg":"","data":"abcdefabcdefabcdef"})");
        // A token is a JSON string: nothing else in "data" reads as one.
        QTest::newRow("data true") << QByteArray(R"({"code":0,"msg":"登录成功","data":true})");
        QTest::newRow("data a whole number") << QByteArray(R"({"code":0,"msg":"登录成功","data":12345})");
        // 1e300 is a valid JSON number, still not a string.
        QTest::newRow("data a huge number") << QByteArray(R"({"code":0,"msg":"登录成功","data":1e300})");
    }
    void replyWithoutTokenOpensNothing()
    {
        QFETCH(QByteArray, body);
        m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::json(body));
        LoginViewController *login = openLogin();
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        // Every row gets the same generic alert, not the reply's msg, and leaves the user on the
        // login screen.
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("登录失败"));
        QCOMPARE(m_app->alert()->message(), QStringLiteral("服务器返回异常，请稍后重试"));
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(!IsLogin::sharedManager()->isLog);
        QCOMPARE(IsLogin::sharedManager()->username, QStringLiteral(" "));
        // Nothing may be written under "username" for any row.
        QVERIFY(UserDefaults::standard().stringForKey(QStringLiteral("username")).isNull());
        QCOMPARE(m_app->topScreen(), login);
    }

    // Only a code that means 0 opens the session; any other is a refusal whose message is shown.
    void codeIsReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("opens");
        for (const ReplyCode &code : replyCodes())
            QTest::newRow(code.name) << code.reply("答复", "\"3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e\"") << code.zero;
    }
    void codeIsReadStrictly()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, opens);
        m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::json(body));
        LoginViewController *login = openLogin();
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        if (opens) {
            // On success the stack goes back to its root, which leaves one screen; QTRY waits for
            // it.
            QTRY_COMPARE(m_app->navigation()->viewControllers().size(), 1);
            QVERIFY(IsLogin::sharedManager()->isLog);
            QVERIFY(!m_app->alert());
            return;
        }
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("登录失败"));
        // For a refusal the alert shows the reply's own msg, "答复".
        QCOMPARE(m_app->alert()->message(), QStringLiteral("答复"));
        QVERIFY(!IsLogin::sharedManager()->isLog);
        QVERIFY(UserDefaults::standard().stringForKey(QStringLiteral("username")).isNull());
        QCOMPARE(m_app->topScreen(), login);
    }

    // A login that never reached an answer says so, and the form keeps what was typed.
    void failedLoginTellsTheUser_data()
    {
        QTest::addColumn<ScriptedResponse>("response");
        // A 500 status with a body that would otherwise open: the status alone must make it fail.
        QTest::newRow("server error") << ScriptedResponse::json(R"({"code":0,"data":"3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"})", 500);
        // The connection closes without any reply.
        QTest::newRow("connection dropped") << ScriptedResponse::dropped();
    }
    void failedLoginTellsTheUser()
    {
        QFETCH(ScriptedResponse, response);
        m_app->server().respond(QStringLiteral("login_user"), response);
        LoginViewController *login = openLogin();
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        QVERIFY(m_app->waitForAlert());
        // These failures show an alert with no title and the network message, unlike the "登录失败"
        // refusals.
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("网络异常，请稍后重试"));
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(!IsLogin::sharedManager()->isLog);
        QCOMPARE(m_app->topScreen(), login);
        // The password field keeps its text, so the login can be sent again.
        QCOMPARE(login->password()->text(), QStringLiteral("velmora123"));
    }

    // A gate deep in a tab pushed the login screen; after the login the tab shows its root and
    // the session is open on the wire and on disk.
    void loginFromDeepGateOpensSessionAndReturnsToRoot()
    {
        const QString token = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");
        m_app->server().respond(QStringLiteral("login_user"),
                                ScriptedResponse::ok('"' + token.toUtf8() + '"'));
        m_app->tabBar()->setSelectedIndex(2);
        NavigationController *stack = m_app->navigation();
        // Two plain screens are pushed over the root to stand for a screen deep in the tab.
        auto *first = new ViewController;
        auto *second = new ViewController;
        stack->pushViewController(first, false);
        stack->pushViewController(second, false);
        // With no session, the gate pushes the login screen instead of MyCarViewController, and
        // the tab bar is hidden.
        LoginGate::loginOrNO(second, new MyCarViewController);
        auto *login = m_app->top<LoginViewController>();
        QVERIFY(login);
        QVERIFY(m_app->tabBar()->isTabBarHidden());

        // The password holds '@' and a space, so the form encoding can be checked below.
        typeCredentials(login, QStringLiteral("13800000000"), QStringLiteral("p@ss word"));
        m_app->click(login->loginButton());
        // After the login the stack returns to its root, one screen, not to the gated screen or
        // the two pushed before it.
        QVERIFY(AppHarness::waitFor([&] { return stack->viewControllers().size() == 1; }));

        const RecordedRequest sent = m_app->server().last(QStringLiteral("login_user"));
        QCOMPARE(sent.method, QByteArray("POST"));
        // Form pairs are percent-encoded: "p@ss word" is sent as "p%40ss%20word".
        QCOMPARE(sent.rawPairs(), (QList<QByteArray>{"pwd=p%40ss%20word", "user=13800000000"}));

        const IsLogin *session = IsLogin::sharedManager();
        QVERIFY(session->isLog);
        // A login raises refresh, unlike the refused and failed logins above.
        QVERIFY(session->refresh);
        QCOMPARE(session->username, token);
        QCOMPARE(session->phone, QStringLiteral("13800000000"));
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), token);
        // The tab bar hidden for the login comes back once the stack is at its root.
        QVERIFY(!m_app->tabBar()->isTabBarHidden());
        QVERIFY(!m_app->alert());

        // The invitation link is asked again, now for the new user.
        QVERIFY(AppHarness::waitFor([&] {
            // Any get_user_tui_qr request carrying the new token as its "token" form value is
            // enough; older requests with the logged-out token are ignored.
            const auto asked = m_app->server().requestsTo(QStringLiteral("get_user_tui_qr"));
            return std::any_of(asked.cbegin(), asked.cend(), [&](const RecordedRequest &request) {
                return request.formValue(QStringLiteral("token")) == token;
            });
        }));
    }

    // A login that cannot be stored (a full disk) holds for this run and says so, once a run,
    // instead of looking kept until the next start asks for it again.
    void loginThatCannotBeStoredSaysSoOnce()
    {
        const QString token = QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e");
        m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::ok('"' + token.toUtf8() + '"'));
        const QString message = QStringLiteral("登录信息未能保存到这台电脑，下次启动需要重新登录。");
        {
            // Limits file writes to zero bytes for this scope; holds() checks the limit applies
            // before the test relies on it.
            FileSizeLimit full{0};
            QVERIFY(full.holds());
            // Two logins in one run: the first must warn, the second must not warn again.
            for (int login = 1; login <= 2; ++login) {
                LoginViewController *screen = openLogin();
                typeCredentials(screen, QStringLiteral("13800000000"), QStringLiteral("velmora123"));
                FinishedReplies finished;
                m_app->click(screen->loginButton());
                QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("login_user")) == 1; }));
                // The session opens for this run even though it cannot be written.
                QVERIFY(IsLogin::sharedManager()->isLog);
                QCOMPARE(IsLogin::sharedManager()->username, token);
                if (login == 1) {
                    QVERIFY(m_app->waitForAlert());
                    QCOMPARE(m_app->alert()->message(), message);
                    QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
                    // Return dismisses the alert, whose single action is "确定".
                    m_app->pressKey(Qt::Key_Return);
                }
                // After the second login no alert may appear.
                QVERIFY(!m_app->alert());
            }
        }
        // As told: the next start asks for the login again.
        UserDefaults::standard().reload();
        m_app->launchToTabBar();
        QVERIFY(!IsLogin::sharedManager()->isLog);
    }

    void leadsToRegistrationAndRecovery()
    {
        LoginViewController *login = openLogin();
        // Calls the screen's slot directly rather than clicking, then checks the pushed screen.
        login->zhuceClick();
        auto *registration = m_app->top<ZhuCeViewController>();
        QVERIFY(registration);
        // The registration screen is pushed with the bottom bar hidden.
        QVERIFY(registration->hidesBottomBarWhenPushed());
        // Pops back to the login screen so the second link starts from it.
        m_app->navigation()->popViewController(false);

        // The recovery screen must also come up with the tab bar hidden.
        login->findPasd();
        QVERIFY(m_app->top<Forgotpswd>());
        QVERIFY(m_app->tabBar()->isTabBarHidden());
    }

    void enterSendsTheFormThroughItsButton_data()
    {
        // The form, its fields ("name=text"), the field Enter is pressed in, and what is sent.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("enterIn");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("sent");
        // Each entry is "objectName=text"; the name is looked up among the top screen's line
        // edits.
        const QStringList login{QStringLiteral("username=13800000000"), QStringLiteral("password=secret1")};
        const QStringList registration{QStringLiteral("phone=13900000001"), QStringLiteral("imgNumber=AB12"),
                                       QStringLiteral("mesNumber=123456"), QStringLiteral("passwordOne=secret1"),
                                       QStringLiteral("passwordTwo=secret1")};
        const QStringList recovery{QStringLiteral("phoneTF=13900000001"), QStringLiteral("NumTF=123456"),
                                   QStringLiteral("pswdTF=secret2")};
        const auto row = [](const char *name, const char *form, const QStringList &fields, const char *enterIn,
                            const char *action, int sent) {
            QTest::newRow(name) << QString::fromUtf8(form) << fields << QString::fromUtf8(enterIn)
                                << QString::fromUtf8(action) << sent;
        };
        row("login, in the password", "login", login, "password", "login_user", 1);
        row("login, in the phone number", "login", login, "username", "login_user", 1);
        // Only the phone number is filled, so Enter must send nothing.
        row("login without a password", "login", login.mid(0, 1), "username", "login_user", 0);
        row("registration", "registration", registration, "passwordTwo", "reg_user", 1);
        // The form name ends with "unticked", which clicks the agreement button once before
        // typing; then nothing may be sent.
        row("registration, agreement not ticked", "registration unticked", registration, "passwordTwo", "reg_user", 0);
        row("recovery", "recovery", recovery, "pswdTF", "pwd_wangji", 1);
        // The code field is left out, so Enter must send no pwd_wangji request.
        row("recovery without the code", "recovery", {recovery.at(0), recovery.at(2)}, "pswdTF", "pwd_wangji", 0);
    }
    void enterSendsTheFormThroughItsButton()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, fields);
        QFETCH(QString, enterIn);
        QFETCH(QString, action);
        QFETCH(int, sent);
        LoginViewController *login = openLogin();
        // "registration" and "registration unticked" both open the registration screen.
        if (form.startsWith(QLatin1String("registration"))) {
            m_app->click(m_app->find<QPushButton>(QStringLiteral("zhuceButton")));
            QVERIFY(m_app->top<ZhuCeViewController>());
            // Clicking the agreement button once changes its state for the unticked row.
            if (form.endsWith(QLatin1String("unticked")))
                m_app->click(m_app->find<QPushButton>(QStringLiteral("argerButton")));
        } else if (form == QLatin1String("recovery")) {
            m_app->click(m_app->find<QPushButton>(QStringLiteral("findPasdButton")));
            QVERIFY(m_app->top<Forgotpswd>());
        }
        // Every form other than login must have moved off the login screen before typing.
        QVERIFY(m_app->topScreen() != login || form == QLatin1String("login"));
        // Splits each entry at '=': "phone=13900000001" types "13900000001" into the line edit
        // named "phone".
        for (const QString &field : std::as_const(fields))
            m_app->type(m_app->topScreen()->findChild<QLineEdit *>(field.section(QLatin1Char('='), 0, 0)),
                        field.section(QLatin1Char('='), 1));
        // Focus is set on the named field, so Return is pressed in it and the form's own button
        // must do the sending.
        m_app->topScreen()->findChild<QLineEdit *>(enterIn)->setFocus();
        m_app->pressKey(Qt::Key_Return);
        // sent is 1 when all required fields are filled and 0 otherwise.
        QCOMPARE(pendingRequests(action), sent);
    }
};

// Generates main() for the TestLogin suite.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
