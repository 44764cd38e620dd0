#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "app/ReceivedUrls.h"
#include "app/VelmoraApplication.h"

#include "platform/AlertController.h"
#include "platform/AppPaths.h"
#include "platform/ApplicationLifecycle.h"
#include "platform/FirstFrame.h"
#include "platform/InstanceLock.h"
#include "platform/MapManager.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/PushClient.h"
#include "platform/Reachability.h"
#include "platform/RemoteNotifications.h"
#include "platform/ShareClient.h"
#include "platform/SingleInstance.h"
#include "platform/TabBarController.h"
#include "platform/UserDefaults.h"
#include "platform/WeChatBridge.h"
#include "shell/AppDelegate.h"
#include "shell/IsLogin.h"
#include "shell/Session.h"
#include "shell/TabBarViewController.h"
#include "shell/WellcomeViewController.h"
#include "shops/QMAlert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// The system's network information as the reachability monitor reads it, changed by hand.
class FakeNetworkInformation : public QObject
{
    Q_OBJECT
public:
    QNetworkInformation::Reachability reachability() const { return reachabilityValue; }
    QNetworkInformation::TransportMedium transportMedium() const { return mediumValue; }

    // One change as the system tells it: reachability first, then the medium, each only
    // when it differs.
    void change(QNetworkInformation::Reachability newReachability, QNetworkInformation::TransportMedium newMedium)
    {
        const bool reachabilityChanges = newReachability != reachabilityValue;
        const bool mediumChanges = newMedium != mediumValue;
        reachabilityValue = newReachability;
        mediumValue = newMedium;
        if (reachabilityChanges)
            emit reachabilityChanged(newReachability);
        if (mediumChanges)
            emit transportMediumChanged(newMedium);
    }

    QNetworkInformation::Reachability reachabilityValue = QNetworkInformation::Reachability::Unknown;
    QNetworkInformation::TransportMedium mediumValue = QNetworkInformation::TransportMedium::Unknown;

signals:
    void reachabilityChanged(QNetworkInformation::Reachability reachability);
    void transportMediumChanged(QNetworkInformation::TransportMedium medium);
};

// The built application, started on a data folder with the harness's settings (so against its
// fake server) and given URLs, its console output gathered. childSetup runs in the child just
// before the binary does (to set a limit, for one). It is ended when it goes, and its output
// shown when the test failed.
class AppProcess
{
public:
    AppProcess(const QString &config, const QString &data, const std::function<void()> &childSetup = {},
               const QStringList &urls = {})
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        if (childSetup)
            m_process.setChildProcessModifier(childSetup);
        m_process.start(qEnvironmentVariable("VELMORA_APP_BIN"),
                        QStringList{QStringLiteral("--config"), config, QStringLiteral("--data-dir"), data} + urls);
    }
    ~AppProcess()
    {
        end();
        if (QTest::currentTestFailed())
            qInfo("the application's output:\n%s", output().constData());
    }
    bool started() { return !qEnvironmentVariableIsEmpty("VELMORA_APP_BIN") && m_process.waitForStarted(10000); }
    bool running() const { return m_process.state() == QProcess::Running; }
    // Waits until it has ended by itself; its exit status, or -1 when it did not end so.
    int exitStatus(int timeoutMs = 30000)
    {
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeoutMs))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QByteArray output()
    {
        m_output += m_process.readAll();
        return m_output;
    }
    // Asks the application to end, as the desktop does (SIGTERM), and waits until it has.
    // True when it ended by itself, not by a signal.
    bool end()
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitStatus() == QProcess::NormalExit;
        m_process.terminate();
        if (!m_process.waitForFinished(20000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
            return false;
        }
        return m_process.exitStatus() == QProcess::NormalExit;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A program of another user (uid 65534) listening on a socket that is then put at path, as a
// user who could write into the data folder would put one in place of the application's. It
// takes one connection and tells how many bytes came through it. Only root can run a program
// as another user.
class OthersListener
{
public:
    explicit OthersListener(const QString &path)
    {
        // A folder the other user may make their socket in, on the data folder's file system.
        if (!m_folder.isValid() || ::chmod(QFile::encodeName(m_folder.path()).constData(), 0777) != 0)
            return;
        const QByteArray made = QFile::encodeName(m_folder.filePath(QStringLiteral("theirs.sock")));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (size_t(made.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, made.constData(), size_t(made.size()));
        int ready[2] = {-1, -1};
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(m_report, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            // The child: system calls only, as another user.
            ::close(ready[0]);
            ::close(m_report[0]);
            if (::syscall(SYS_setgroups, 0, nullptr) != 0 || ::syscall(SYS_setresgid, 65534, 65534, 65534) != 0
                || ::syscall(SYS_setresuid, 65534, 65534, 65534) != 0)
                ::_exit(1);
            const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (server < 0 || ::bind(server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
                || ::listen(server, 4) != 0 || ::write(ready[1], "1", 1) != 1)
                ::_exit(1);
            const int connection = ::accept(server, nullptr, nullptr);
            qint64 received = 0;
            char buffer[4096];
            ssize_t got = 0;
            while (connection >= 0 && (got = ::read(connection, buffer, sizeof buffer)) > 0)
                received += got;
            if (::write(m_report[1], &received, sizeof received) != ssize_t(sizeof received))
                ::_exit(1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(m_report[1]);
        m_report[1] = -1;
        char byte = 0;
        m_listening = m_pid > 0 && ::read(ready[0], &byte, 1) == 1
            && ::rename(made.constData(), QFile::encodeName(path).constData()) == 0;
        ::close(ready[0]);
    }
    ~OthersListener()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        for (const int end : m_report)
            if (end >= 0)
                ::close(end);
    }
    bool listening() const { return m_listening; }
    // What the one connection brought; -1 when none came and ended meanwhile.
    qint64 bytesReceived(int timeoutMs = 30000) const
    {
        pollfd report{m_report[0], POLLIN, 0};
        qint64 received = -1;
        if (::poll(&report, 1, timeoutMs) != 1 || ::read(m_report[0], &received, sizeof received) != sizeof received)
            return -1;
        return received;
    }

private:
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/others-XXXXXX")};
    int m_report[2] = {-1, -1};
    pid_t m_pid = -1;
    bool m_listening = false;
};

// The running window's end of the hand-over: its socket listening and its queue opening what
// the socket takes in, with the most links that ever waited at once.
struct HandOverEnd
{
    explicit HandOverEnd(AppDelegate *delegate)
        : instance(VelmoraApplication::instanceSocketPath()), received(delegate),
          handedOver(&instance, &SingleInstance::urlsReceived)
    {}
    bool listen()
    {
        if (!instance.listen())
            return false;
        received.follow(&instance);
        // Counted once the queue has taken in what came.
        QObject::connect(&instance, &SingleInstance::urlsReceived, &received,
                         [this] { mostWaiting = qMax(mostWaiting, received.waiting()); });
        return true;
    }

    SingleInstance instance;
    ReceivedUrls received;
    QSignalSpy handedOver;
    int mostWaiting = 0;
};
} // namespace

// Start-up in its order, and the platform callbacks the application delegate answers.
class TestStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> harness;

    // Counts posts of one notification while the test runs.
    struct Counter
    {
        QObject owner;
        int count = 0;
        QVariant lastObject;
        explicit Counter(const QString &name)
        {
            NotificationCenter::defaultCenter().addObserver(&owner, name, [this](const QVariant &object) {
                ++count;
                lastObject = object;
            });
        }
    };

    void launchLater()
    {
        harness->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        harness->setStoredDefault(QStringLiteral("UUID"), QStringLiteral("0F8E9A2B-1C3D-4E5F-8A9B-0C1D2E3F4A5B"));
        harness->launch();
    }

    // The screens stacked over the root of the selected tab, by class.
    QStringList stackedScreens() const
    {
        QStringList classes;
        const QList<ViewController *> screens = harness->navigation()->viewControllers();
        for (ViewController *screen : screens.mid(1))
            classes << QString::fromLatin1(screen->metaObject()->className());
        return classes;
    }

    // The titles of the screens stacked over the root of the selected tab.
    QStringList stackedTitles() const
    {
        QStringList titles;
        const QList<ViewController *> screens = harness->navigation()->viewControllers();
        for (ViewController *screen : screens.mid(1))
            titles << screen->title();
        return titles;
    }

    // A link that opens a tip list titled by it, so that what opened can be told apart.
    static QString titledLink(const QString &title)
    {
        return QStringLiteral("velmorayangche://tiplist?type=1&title=") + title;
    }
    static QStringList titledLinks(const QStringList &titles)
    {
        QStringList links;
        for (const QString &title : titles)
            links << titledLink(title);
        return links;
    }
    static QStringList numbered(int from, int to)
    {
        QStringList titles;
        for (int n = from; n <= to; ++n)
            titles << QStringLiteral("L%1").arg(n);
        return titles;
    }

    // The settings file the harness wrote, for the built application to read.
    QString configPath() const { return harness->dataDir() + QStringLiteral("/velmora.ini"); }

    // A data folder for the built application, the person's alone whatever the umask.
    static bool madeOwnerOnly(const QString &folder)
    {
        return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), 0700) == 0;
    }

    static QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Call right after a launch: waits until the window has painted its first frame and the
    // start-up work that waits for it (the network check) has run.
    void waitForFirstFrame()
    {
        bool painted = false;
        QObject context;
        FirstFrame::after(harness->window(), &context, [&] { painted = true; });
        QTRY_VERIFY(painted);
        QCoreApplication::processEvents();
    }

private slots:
    void init() { harness = std::make_unique<AppHarness>(); }
    void cleanup() { harness.reset(); }

    void storedTokenRestoresTheSession_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("token");
        QTest::newRow("12 characters") << QStringLiteral("abcdef123456") << true << QStringLiteral("abcdef123456");
        QTest::newRow("11 characters") << QStringLiteral("abcdef12345") << false << QStringLiteral(" ");
        QTest::newRow("logged out") << QStringLiteral(" ") << false << QStringLiteral(" ");
        QTest::newRow("nothing stored") << QString() << false << QStringLiteral(" ");
    }
    void storedTokenRestoresTheSession()
    {
        QFETCH(QString, stored);
        QFETCH(bool, loggedIn);
        QFETCH(QString, token);
        if (!stored.isNull())
            harness->setStoredDefault(QStringLiteral("username"), stored);
        launchLater();
        QCOMPARE(IsLogin::sharedManager()->isLog, loggedIn);
        QCOMPARE(IsLogin::sharedManager()->username, token);
        // The invitation link is asked with the token just restored.
        QVERIFY(harness->server().waitForRequest(QStringLiteral("get_user_tui_qr")));
        QCOMPARE(harness->server().last(QStringLiteral("get_user_tui_qr")).formValue(QStringLiteral("token")), token);
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), stored);
    }

    void firstStartShowsTheWelcomePagesAndMakesTheDeviceId()
    {
        harness->launch();
        auto *welcome = qobject_cast<WellcomeViewController *>(harness->window()->rootViewController());
        QVERIFY(welcome);
        const QString uuid = UserDefaults::standard().stringForKey(QStringLiteral("UUID"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(uuid).hasMatch());
        QCOMPARE(IsLogin::sharedManager()->UUID, uuid);
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("firstIn")), QStringLiteral("1"));

        // Paging to the third picture moves the dots; a tap on it enters the tab bar.
        welcome->scrollView()->dragBy(-welcome->width() / 2);
        QCOMPARE(welcome->page()->currentPage(), 1);
        welcome->scrollView()->dragBy(-welcome->width() / 2);
        QCOMPARE(welcome->page()->currentPage(), 2);
        const QPoint third = welcome->scrollView()->mapFromGlobal(
            welcome->findChild<QWidget *>(QStringLiteral("wellcomethree"))->mapToGlobal(QPoint(100, 100)));
        QTest::mouseClick(welcome->scrollView(), Qt::LeftButton, {}, third);
        QVERIFY(AppHarness::waitFor([&] { return qobject_cast<TabBarViewController *>(harness->window()->rootViewController()); }));
    }

    // On the third page the dots lie clear of its "立即体验" button (the picture's green pill),
    // at the phones' widths.
    void welcomeDotsClearTheEntryButton_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("320") << 320;
        QTest::newRow("375") << 375;
        QTest::newRow("430") << 430;
    }
    void welcomeDotsClearTheEntryButton()
    {
        QFETCH(int, width);
        harness->launch();
        harness->window()->resize(width, Window::Height);
        auto *welcome = qobject_cast<WellcomeViewController *>(harness->window()->rootViewController());
        QVERIFY(welcome);
        QTRY_COMPARE(welcome->width(), width);
        welcome->scrollView()->pageBy(2);
        welcome->scrollView()->finishAnimation();
        QCOMPARE(welcome->page()->currentPage(), 2);
        if (width == 375)
            harness->screenshot(QStringLiteral("welcome_third_page"));
        // The page as drawn, without the dots over it: where is the button's green?
        welcome->page()->hide();
        const QImage shown = welcome->grab().toImage();
        welcome->page()->show();
        const QRect dots = welcome->page()->geometry();
        int green = 0;
        for (int y = dots.top(); y <= dots.bottom(); ++y)
            for (int x = dots.left(); x <= dots.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.hsvSaturation() > 100 && c.hsvHue() > 100 && c.hsvHue() < 160 && c.value() > 100)
                    ++green;
            }
        QCOMPARE(green, 0);
    }

    void welcomePagesMoveWithClicksKeysAndTheWheel_data()
    {
        QTest::addColumn<QString>("forward");
        QTest::addColumn<QString>("backward");   // empty: the input has no way back
        QTest::newRow("click") << QStringLiteral("click") << QString();
        QTest::newRow("arrow keys") << QStringLiteral("Right") << QStringLiteral("Left");
        QTest::newRow("page keys") << QStringLiteral("PageDown") << QStringLiteral("PageUp");
        QTest::newRow("wheel") << QStringLiteral("wheel down") << QStringLiteral("wheel up");
        QTest::newRow("sideways wheel") << QStringLiteral("wheel right") << QStringLiteral("wheel left");
        QTest::newRow("touchpad steps") << QStringLiteral("small steps down") << QStringLiteral("small steps up");
    }
    void welcomePagesMoveWithClicksKeysAndTheWheel()
    {
        QFETCH(QString, forward);
        QFETCH(QString, backward);
        harness->launch();
        auto *welcome = qobject_cast<WellcomeViewController *>(harness->window()->rootViewController());
        QVERIFY(welcome);
        Window *window = harness->window();
        const QPoint middle = window->rect().center();
        const auto input = [&](const QString &what) {
            if (what == QLatin1String("click"))
                AppHarness::clickAt(window, middle);
            else if (what == QLatin1String("Right"))
                harness->pressKey(Qt::Key_Right);
            else if (what == QLatin1String("Left"))
                harness->pressKey(Qt::Key_Left);
            else if (what == QLatin1String("PageDown"))
                harness->pressKey(Qt::Key_PageDown);
            else if (what == QLatin1String("PageUp"))
                harness->pressKey(Qt::Key_PageUp);
            else if (what.startsWith(QLatin1String("small steps"))) {
                for (int i = 0; i < 4; ++i)
                    AppHarness::wheelAt(window, middle, QPoint(0, what.endsWith(QLatin1String("down")) ? -30 : 30));
            } else {
                const QMap<QString, QPoint> turns{{QStringLiteral("wheel down"), QPoint(0, -120)},
                                                  {QStringLiteral("wheel up"), QPoint(0, 120)},
                                                  {QStringLiteral("wheel right"), QPoint(-120, 0)},
                                                  {QStringLiteral("wheel left"), QPoint(120, 0)}};
                AppHarness::wheelAt(window, middle, turns.value(what));
            }
            welcome->scrollView()->finishAnimation();
        };
        // Forward moves one page at a time.
        for (int expected : {1, 2}) {
            input(forward);
            QCOMPARE(welcome->page()->currentPage(), expected);
            QCOMPARE(welcome->scrollView()->contentOffset().x(), expected * welcome->width());
        }
        QCOMPARE(window->rootViewController(), welcome);
        if (backward.isEmpty()) {
            // A click on the last page is the tap that enters.
            input(forward);
            QVERIFY(AppHarness::waitFor([&] { return qobject_cast<TabBarViewController *>(window->rootViewController()); }));
            return;
        }
        // Keys and the wheel stop at the last page: only a tap (or Enter) leaves it.
        input(forward);
        QCOMPARE(welcome->page()->currentPage(), 2);
        QCOMPARE(window->rootViewController(), welcome);
        input(backward);
        QCOMPARE(welcome->page()->currentPage(), 1);
    }

    void enterOnTheLastWelcomePageEnters()
    {
        harness->launch();
        auto *welcome = qobject_cast<WellcomeViewController *>(harness->window()->rootViewController());
        // Enter on an earlier page shows the next one; on the last it enters.
        harness->pressKey(Qt::Key_Return);
        welcome->scrollView()->finishAnimation();
        harness->pressKey(Qt::Key_Space);
        welcome->scrollView()->finishAnimation();
        QCOMPARE(welcome->page()->currentPage(), 2);
        QCOMPARE(harness->window()->rootViewController(), welcome);
        harness->pressKey(Qt::Key_Return);
        QVERIFY(AppHarness::waitFor([&] { return qobject_cast<TabBarViewController *>(harness->window()->rootViewController()); }));
    }

    void laterStartShowsTheTabBarWithTheStoredDeviceId()
    {
        launchLater();
        QVERIFY(qobject_cast<TabBarViewController *>(harness->window()->rootViewController()));
        QCOMPARE(IsLogin::sharedManager()->UUID, QStringLiteral("0F8E9A2B-1C3D-4E5F-8A9B-0C1D2E3F4A5B"));
    }

    void laterStartWithoutDeviceIdMakesOne()
    {
        harness->launchToTabBar();
        const QString uuid = IsLogin::sharedManager()->UUID;
        QCOMPARE(uuid.size(), 36);
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("UUID")), uuid);
    }

    void tabBarHasItsThreeStacks()
    {
        launchLater();
        TabBarController *tabs = harness->tabBar();
        QCOMPARE(tabs->viewControllers().size(), 3);
        const QStringList titles{QStringLiteral("首页"), QStringLiteral("VIP"), QStringLiteral("个人")};
        const QStringList roots{QStringLiteral("FirstPageViewController"), QStringLiteral("NewVIPViewController"),
                                QStringLiteral("PersonViewController")};
        const QStringList bars{QString(), QStringLiteral("navibarback"), QStringLiteral("naviTOU")};
        for (int i = 0; i < 3; ++i) {
            auto *stack = qobject_cast<NavigationController *>(tabs->viewControllers().at(i));
            QVERIFY(stack);
            QCOMPARE(stack->tabBarItem().title, titles.at(i));
            QCOMPARE(tabs->tabButton(i)->text(), titles.at(i));
            QVERIFY(!tabs->tabButton(i)->icon().isNull());
            QCOMPARE(stack->viewControllers().first()->objectName(), roots.at(i));
            if (!bars.at(i).isEmpty())
                QCOMPARE(stack->navigationBar()->backgroundImageName(), bars.at(i));
        }
        QCOMPARE(tabs->tintColor(), QColor(56, 173, 86));
        const TabBarItem home = tabs->viewControllers().first()->tabBarItem();
        QCOMPARE(home.selectedImageName, QStringLiteral("shouyeSelect"));
        QCOMPARE(home.imageName, QStringLiteral("shouyeNormal"));
    }

    void shareHandlersGetTheInvitationLinkWhenItArrives()
    {
        harness->server().respond(QStringLiteral("get_user_tui_qr"),
                                  ScriptedResponse::ok("\"http://share.example/invite?c=42\""));
        launchLater();
        // Configured at once without a link, then again with it.
        QVERIFY(AppHarness::waitFor([] { return ShareClient::shared().weChat().configuredCount == 2; }));
        QCOMPARE(harness->delegate()->url(), QStringLiteral("http://share.example/invite?c=42"));
        QCOMPARE(ShareClient::shared().weChat().url, harness->delegate()->url());
        QCOMPARE(ShareClient::shared().qq().url, harness->delegate()->url());
        QVERIFY(ShareClient::shared().sina().url.endsWith(QStringLiteral("/API1/callback.php")));
        QCOMPARE(WeChatBridge::shared().description(), QStringLiteral("demo 2.0"));
        QVERIFY(harness->delegate()->mapManager().isStarted());
    }

    void invitationLinkFollowsTheUser()
    {
        harness->server().respondOnce(QStringLiteral("get_user_tui_qr"), ScriptedResponse::ok("\"http://link/old\""));
        launchLater();
        QVERIFY(AppHarness::waitFor([&] { return harness->delegate()->url() == QStringLiteral("http://link/old"); }));

        // A login asks again with the new token, and a logout once more.
        harness->server().respondOnce(QStringLiteral("get_user_tui_qr"), ScriptedResponse::ok("\"http://link/new\""));
        Session::open(Session::current(), QStringLiteral("token-of-new-user-0001"), QStringLiteral("13800000000"));
        QVERIFY(harness->server().waitForRequest(QStringLiteral("get_user_tui_qr"), 2));
        QCOMPARE(harness->server().last(QStringLiteral("get_user_tui_qr")).formValue(QStringLiteral("token")),
                 QStringLiteral("token-of-new-user-0001"));
        QVERIFY(AppHarness::waitFor([&] { return ShareClient::shared().weChat().url == QStringLiteral("http://link/new"); }));

        harness->server().respondOnce(QStringLiteral("get_user_tui_qr"),
                                      ScriptedResponse::json("{\"code\":1,\"msg\":\"请先登录\",\"data\":\"\"}"));
        Session::logOut();
        QVERIFY(harness->server().waitForRequest(QStringLiteral("get_user_tui_qr"), 3));
        QVERIFY(AppHarness::waitFor([] { return ShareClient::shared().weChat().url.isEmpty(); }));
    }

    void staleInvitationLinkIsIgnored()
    {
        harness->server().hold(QStringLiteral("get_user_tui_qr"));
        harness->server().respondOnce(QStringLiteral("get_user_tui_qr"), ScriptedResponse::ok("\"http://link/previous-user\""));
        launchLater();
        QVERIFY(harness->server().waitForRequest(QStringLiteral("get_user_tui_qr")));
        Session::open(Session::current(), QStringLiteral("token-of-new-user-0002"));
        QVERIFY(harness->server().waitForRequest(QStringLiteral("get_user_tui_qr"), 2));
        harness->server().respond(QStringLiteral("get_user_tui_qr"), ScriptedResponse::ok("\"http://link/current-user\""));
        harness->server().release(QStringLiteral("get_user_tui_qr"));
        // Both answers handled, in whichever order they came: the newer one's link stands.
        QTRY_COMPARE_WITH_TIMEOUT(pendingRequests(QStringLiteral("get_user_tui_qr")), 0, 30000);
        QCOMPARE(harness->delegate()->url(), QStringLiteral("http://link/current-user"));
    }

    void failedOrNonJsonLinkLeavesItEmpty()
    {
        harness->server().respond(QStringLiteral("get_user_tui_qr"), ScriptedResponse::json("<html>oops</html>"));
        launchLater();
        QVERIFY(harness->server().waitForRequest(QStringLiteral("get_user_tui_qr")));
        QTRY_COMPARE_WITH_TIMEOUT(pendingRequests(QStringLiteral("get_user_tui_qr")), 0, 30000);
        QVERIFY(harness->delegate()->url().isEmpty());
        QCOMPARE(ShareClient::shared().weChat().configuredCount, 1);
    }

    void reachabilityReports_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("alert");
        QTest::newRow("not reachable") << int(Reachability::NotReachable) << true;
        QTest::newRow("unknown counts as reachable") << int(Reachability::Unknown) << false;
        QTest::newRow("wifi") << int(Reachability::ReachableViaWiFi) << false;
        QTest::newRow("mobile data") << int(Reachability::ReachableViaWWAN) << false;
    }
    void reachabilityReports()
    {
        QFETCH(int, status);
        QFETCH(bool, alert);
        launchLater();
        Counter connected(AppDelegate::NetworkConnected);
        Reachability::shared().report(Reachability::Status(status));
        QCOMPARE(connected.count, alert ? 0 : 1);
        QCOMPARE(AlertController::top() != nullptr, alert);
        if (alert) {
            QCOMPARE(AlertController::top()->title(), QStringLiteral("提示"));
            QCOMPARE(AlertController::top()->message(), QStringLiteral("网络异常"));
            QCOMPARE(AlertController::top()->actionTitles(), QStringList{QStringLiteral("确定")});
            harness->tapAlert(QStringLiteral("确定"));
            QVERIFY(!AlertController::top());
        }
    }

    void systemNetworkChangesBecomeReports_data()
    {
        // The network before, then after one change the system tells; what the user sees.
        QTest::addColumn<int>("reachability");
        QTest::addColumn<int>("medium");
        QTest::addColumn<int>("newReachability");
        QTest::addColumn<int>("newMedium");
        QTest::addColumn<int>("connectedPosts");
        QTest::addColumn<int>("alerts");
        using R = QNetworkInformation::Reachability;
        using M = QNetworkInformation::TransportMedium;
        QTest::newRow("Wi-Fi to mobile data, still online")
            << int(R::Online) << int(M::WiFi) << int(R::Online) << int(M::Cellular) << 1 << 0;
        QTest::newRow("mobile data to Ethernet, still online")
            << int(R::Online) << int(M::Cellular) << int(R::Online) << int(M::Ethernet) << 1 << 0;
        QTest::newRow("back online on Wi-Fi: one report for both changes")
            << int(R::Disconnected) << int(M::Unknown) << int(R::Online) << int(M::WiFi) << 1 << 0;
        QTest::newRow("offline: one alert for both changes")
            << int(R::Online) << int(M::WiFi) << int(R::Disconnected) << int(M::Unknown) << 0 << 1;
        QTest::newRow("medium changes while offline: nothing new")
            << int(R::Disconnected) << int(M::Unknown) << int(R::Disconnected) << int(M::Cellular) << 0 << 0;
    }
    void systemNetworkChangesBecomeReports()
    {
        QFETCH(int, reachability);
        QFETCH(int, medium);
        QFETCH(int, newReachability);
        QFETCH(int, newMedium);
        QFETCH(int, connectedPosts);
        QFETCH(int, alerts);
        launchLater();
        waitForFirstFrame();
        FakeNetworkInformation system;
        system.reachabilityValue = QNetworkInformation::Reachability(reachability);
        system.mediumValue = QNetworkInformation::TransportMedium(medium);
        Reachability::shared().follow(&system);
        Counter connected(AppDelegate::NetworkConnected);
        system.change(QNetworkInformation::Reachability(newReachability),
                      QNetworkInformation::TransportMedium(newMedium));
        QTRY_COMPARE(connected.count + int(AlertController::presented().size()), connectedPosts + alerts);
        QCoreApplication::processEvents();
        QCOMPARE(connected.count, connectedPosts);
        QCOMPARE(int(AlertController::presented().size()), alerts);
    }

    // The network watch starts once the window has painted; a missing network is still
    // reported at launch, just after that first frame.
    void missingNetworkIsReportedAfterTheFirstFrame()
    {
        // Monitoring already runs in this process, so the status reported here stands.
        Reachability::shared().startMonitoring();
        Reachability::shared().report(Reachability::NotReachable);
        launchLater();
        QVERIFY(!AlertController::top());
        QVERIFY(harness->waitForAlert());
        QCOMPARE(AlertController::top()->title(), QStringLiteral("提示"));
        QCOMPARE(AlertController::top()->message(), QStringLiteral("网络异常"));
        harness->tapAlert(QStringLiteral("确定"));
        QVERIFY(!AlertController::top());
    }

    // A later start with nothing new to store leaves the user defaults file as it was.
    void laterStartLeavesTheUserDefaultsAlone()
    {
        harness->setStoredDefault(QStringLiteral("username"), QStringLiteral(" "));
        harness->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        harness->setStoredDefault(QStringLiteral("UUID"), QStringLiteral("0F8E9A2B-1C3D-4E5F-8A9B-0C1D2E3F4A5B"));
        const QString path = UserDefaults::standard().filePath();
        {
            // A mark in the file that only a rewrite would drop.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
            file.write("\n");
        }
        harness->launch();
        QVERIFY(QTest::qWaitForWindowExposed(harness->window()));
        QVERIFY(harness->server().waitForRequest(QStringLiteral("index_data")));
        QTRY_COMPARE_WITH_TIMEOUT(pendingRequests(QStringLiteral("index_data")), 0, 30000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().endsWith("}\n\n"));
    }

    // A FIFO in place of the user defaults file would hold the start for ever, waiting for a
    // writer: the built binary starts past it (it asks for the invitation link and makes the
    // device id of a first start), with the FIFO kept beside the fresh defaults.
    void fifoInPlaceOfTheUserDefaultsDoesNotHoldTheStart()
    {
        const QString data = harness->dataDir() + QStringLiteral("/started");
        QVERIFY(madeOwnerOnly(data));
        const QString defaults = data + QStringLiteral("/UserDefaults.json");
        QCOMPARE(::mkfifo(QFile::encodeName(defaults).constData(), 0600), 0);

        AppProcess app(configPath(), data);
        QVERIFY(app.started());
        QVERIFY(harness->server().waitForRequest(QStringLiteral("get_user_tui_qr")));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(defaults).isFile(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(
            !QJsonDocument::fromJson([&] {
                 QFile file(defaults);
                 return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
             }()).object().value(QStringLiteral("UUID")).toString().isEmpty(),
            30000);
        struct stat kept {};
        QCOMPARE(::lstat(QFile::encodeName(defaults + QStringLiteral(".bad")).constData(), &kept), 0);
        QVERIFY(S_ISFIFO(kept.st_mode));
        QVERIFY(app.running());
    }

    // Under a file-size limit the built application runs on: its writes at the start (the
    // device id and the first-start mark of a first start) fail as on a full disk, leaving the
    // stored defaults as they were, byte for byte, instead of SIGXFSZ ending the application.
    // The child starts with SIGXFSZ's default action: only the application ignores it.
    void fileSizeLimitFailsWritesInsteadOfEndingTheApp()
    {
        const QString data = harness->dataDir() + QStringLiteral("/limited");
        QVERIFY(madeOwnerOnly(data));
        const QString defaults = data + QStringLiteral("/UserDefaults.json");
        const QByteArray stored = R"({"username":"abcdef1234567890","UUID":"0F8E9A2B-1C3D-4E5F-8A9B-0C1D2E3F4A5B"})";
        {
            QFile file(defaults);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(stored);
        }

        AppProcess app(configPath(), data, [] {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 16;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        QVERIFY(app.started());
        // The start's writes come before its first request leaves.
        QVERIFY(harness->server().waitForRequest(QStringLiteral("get_user_tui_qr")));
        QTRY_VERIFY_WITH_TIMEOUT(app.output().contains("could not be written"), 30000);
        QVERIFY(app.running());
        QVERIFY(app.end());
        QCOMPARE(contentOf(defaults), stored);
        // Nothing half-written is left beside it (the lock file holds nothing).
        QCOMPARE(QDir(data).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("UserDefaults.json"), QStringLiteral("velmora.lock")}));
    }

    // A data folder that other users may write into is not used: the built application says
    // which and why on the console, changes nothing there (its mode stays 1777) and makes no
    // socket, no defaults and no cache in it, and runs on from defaults in memory.
    void sharedDataFolderIsLeftAsItWas()
    {
        const QString data = harness->dataDir() + QStringLiteral("/shared");
        QVERIFY(QDir().mkpath(data));
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 01777), 0);

        AppProcess app(configPath(), data);
        QVERIFY(app.started());
        QVERIFY(harness->server().waitForRequest(QStringLiteral("get_user_tui_qr")));
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(data).constData(), &status), 0);
        QCOMPARE(unsigned(status.st_mode & 07777), 01777u);
        QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        const QByteArray told = QStringLiteral("the data folder %1 is not used: other users may write into it").arg(data).toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT(app.output().contains(told), 30000);
        QVERIFY(app.running());
    }

    // A start is the one running on its data folder only with the folder's lock; a start that
    // finds the lock held hands its links to the one running and ends. A lock file that is
    // another user's (or no file) keeps the start off the folder: it says so and keeps nothing
    // there, as for a folder others may write into.
    void dataFolderIsClaimedByOneStart_data()
    {
        QTest::addColumn<QString>("lock");   // what holds or stands at the lock's place
        QTest::newRow("free") << QStringLiteral("free");
        QTest::newRow("held by the running application") << QStringLiteral("held");
        QTest::newRow("a folder in the lock file's place") << QStringLiteral("folder");
        QTest::newRow("the lock file is another user's") << QStringLiteral("others");
    }
    void dataFolderIsClaimedByOneStart()
    {
        QFETCH(QString, lock);
        if (lock == QLatin1String("others") && ::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        const QString data = AppPaths::dataDir();
        const QString lockPath = VelmoraApplication::instanceLockPath();
        const QString link = titledLink(QStringLiteral("handed"));
        std::unique_ptr<SingleInstance> running;
        std::unique_ptr<QSignalSpy> handedOver;
        if (lock == QLatin1String("held")) {
            running = std::make_unique<SingleInstance>(VelmoraApplication::instanceSocketPath(), lockPath);
            QCOMPARE(running->start({}), SingleInstance::Start::Runs);
            handedOver = std::make_unique<QSignalSpy>(running.get(), &SingleInstance::urlsReceived);
        } else if (lock == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(lockPath));
        } else if (lock == QLatin1String("others")) {
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(::chown(QFile::encodeName(lockPath).constData(), 65534, 65534), 0);
        }
        const QStringList before = QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        const VelmoraApplication::Claim claim = VelmoraApplication::claimDataFolder({link});
        if (lock == QLatin1String("free")) {
            QVERIFY(!claim.endStatus);
            QVERIFY(claim.instance && claim.instance->listening());
            QVERIFY(QFileInfo(lockPath).isFile());
            // Another start now finds it held, and hands over to it.
            InstanceLock again(lockPath);
            QCOMPARE(again.take(), InstanceLock::Result::HeldElsewhere);
            return;
        }
        if (lock == QLatin1String("held")) {
            QCOMPARE(claim.endStatus.value_or(-1), 0);
            QVERIFY(!claim.instance);
            QTRY_COMPARE(handedOver->size(), 1);
            QCOMPARE(handedOver->first().first().toStringList(), QStringList{link});
            return;
        }
        // The run goes on, keeping nothing in the folder and changing nothing there.
        QVERIFY(!claim.endStatus);
        QVERIFY(!claim.instance);
        VelmoraApplication::configure(configPath(), QString());
        harness->launch();
        QVERIFY(harness->waitForAlert());
        QCOMPARE(harness->alert()->message(),
                 QStringLiteral("数据文件夹“%1”中的锁文件“velmora.lock”属于其他用户或不是文件，为安全起见不使用这个文件夹："
                                "本次运行不在这台电脑上保存任何内容。")
                     .arg(data));
        harness->screenshot(QStringLiteral("data-folder-lock-refused-") + lock);
        QVERIFY(!UserDefaults::standard().stringForKey(QStringLiteral("UUID")).isEmpty());
        QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }

    // A start that finds the data folder's lock held hands its links only to the application
    // holding it: while that one is not listening yet it tries again, and ends once the links
    // are taken; when nobody answers for a while, or what answers is another user's program
    // (put in place of the application's socket), the links go nowhere and the start ends
    // with status 1, saying why. Either way it reads and writes nothing in the folder and
    // asks the servers nothing.
    void laterStartHandsOverOnlyToTheRunningApplication_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("the running application listens a moment later") << QStringLiteral("late");
        QTest::newRow("nobody answers") << QStringLiteral("nobody");
        QTest::newRow("another user's program listens in its place") << QStringLiteral("others");
    }
    void laterStartHandsOverOnlyToTheRunningApplication()
    {
        QFETCH(QString, answer);
        if (answer == QLatin1String("others") && ::geteuid() != 0)
            QSKIP("only root can run a program as another user");
        const QString data = harness->dataDir() + QStringLiteral("/held");
        QVERIFY(madeOwnerOnly(data));
        const QString socketPath = data + QStringLiteral("/velmora.sock");
        InstanceLock held(data + QStringLiteral("/velmora.lock"));
        QCOMPARE(held.take(), InstanceLock::Result::Taken);
        std::unique_ptr<OthersListener> impostor;
        if (answer == QLatin1String("others")) {
            impostor = std::make_unique<OthersListener>(socketPath);
            QVERIFY(impostor->listening());
        }
        const QString link = QStringLiteral("velmorayangche://pay?orderid=5001");

        AppProcess app(configPath(), data, {}, {link});
        QVERIFY(app.started());
        SingleInstance running(socketPath);
        QSignalSpy handedOver(&running, &SingleInstance::urlsReceived);
        if (answer == QLatin1String("late")) {
            QTRY_VERIFY_WITH_TIMEOUT(app.output().contains("does not answer yet"), 30000);
            QVERIFY(running.listen());
        }
        const int status = app.exitStatus();
        QCoreApplication::processEvents();
        if (answer == QLatin1String("late")) {
            QCOMPARE(status, 0);
            QTRY_COMPARE(handedOver.size(), 1);
            QCOMPARE(handedOver.first().first().toStringList(), QStringList{link});
        } else {
            QCOMPARE(status, 1);
            QVERIFY(app.output().contains(answer == QLatin1String("nobody") ? "does not answer at"
                                                                              : "is another user's program"));
            QVERIFY(app.output().contains("this start ends"));
        }
        if (impostor)
            QCOMPARE(impostor->bytesReceived(), 0);
        QCOMPARE(harness->server().requests().size(), 0);
        QStringList left = QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.removeAll(QStringLiteral("velmora.sock"));
        QCOMPARE(left, QStringList{QStringLiteral("velmora.lock")});
    }

    // Two starts at the same moment, many times over: each time exactly one window stays up,
    // the other start hands its link to it and ends, and the one window opens both links.
    // Nothing of the folder is set aside as unreadable on the way.
    void twoStartsAtOnceLeaveOneWindow()
    {
        constexpr int Pairs = 8;
        struct Pair
        {
            QString data;
            std::unique_ptr<AppProcess> first, second;
        };
        std::vector<Pair> pairs(Pairs);
        for (int n = 0; n < Pairs; ++n) {
            Pair &pair = pairs[n];
            pair.data = harness->dataDir() + QStringLiteral("/pair%1").arg(n);
            QVERIFY(madeOwnerOnly(pair.data));
            QFile defaults(pair.data + QStringLiteral("/UserDefaults.json"));
            QVERIFY(defaults.open(QIODevice::WriteOnly));
            defaults.write(R"({"firstIn":"1","UUID":"0F8E9A2B-1C3D-4E5F-8A9B-0C1D2E3F4A5B","username":" "})");
        }
        const auto typeLink = [](int type) {
            return QStringLiteral("velmorayangche://tiplist?type=%1").arg(type);
        };
        for (int n = 0; n < Pairs; ++n) {
            pairs[n].first = std::make_unique<AppProcess>(configPath(), pairs[n].data, std::function<void()>(),
                                                          QStringList{typeLink(1000 + 2 * n)});
            pairs[n].second = std::make_unique<AppProcess>(configPath(), pairs[n].data, std::function<void()>(),
                                                           QStringList{typeLink(1001 + 2 * n)});
        }
        for (const Pair &pair : pairs)
            QVERIFY(pair.first->started() && pair.second->started());
        // Every link of every pair is asked for, each by the one window of its pair.
        QSet<QString> links;
        for (int type = 1000; type < 1000 + 2 * Pairs; ++type)
            links.insert(QString::number(type));
        QSet<QString> asked;
        AppHarness::waitFor(
            [&] {
                for (const RecordedRequest &request : harness->server().requestsTo(QStringLiteral("getTipList")))
                    asked.insert(request.formValue(QStringLiteral("type")));
                return asked == links;
            },
            60000);
        QCOMPARE(asked, links);
        for (int n = 0; n < Pairs; ++n) {
            Pair &pair = pairs[n];
            // The one that handed over ends by itself, with status 0; the window stays.
            QVERIFY(AppHarness::waitFor([&] { return !pair.first->running() || !pair.second->running(); }, 30000));
            AppProcess &ended = pair.first->running() ? *pair.second : *pair.first;
            AppProcess &window = pair.first->running() ? *pair.first : *pair.second;
            QCOMPARE(ended.exitStatus(), 0);
            QVERIFY2(window.running(), qPrintable(QStringLiteral("pair %1").arg(n)));
            QVERIFY(window.end());
            for (AppProcess *app : {pair.first.get(), pair.second.get()})
                QVERIFY2(!app->output().contains("could not be read") && !app->output().contains("cannot listen"),
                         app->output().constData());
            QVERIFY(!QFileInfo::exists(pair.data + QStringLiteral("/UserDefaults.json.bad")));
        }
    }

    // Later starts' links reaching the running window in a flood, in one message or in many
    // connections: each message gives a few links, a few wait at a time, the link's screen is
    // stacked once, and a normal later start afterwards still has its link opened.
    void handOverFloodsStackTheScreenOnce_data()
    {
        QTest::addColumn<int>("connections");
        QTest::addColumn<int>("linksEach");
        QTest::newRow("one message of as many links as fit") << 1 << 3000;
        QTest::newRow("many connections of one link") << 300 << 1;
    }
    void handOverFloodsStackTheScreenOnce()
    {
        QFETCH(int, connections);
        QFETCH(int, linksEach);
        harness->launchToTabBar();
        HandOverEnd end(harness->delegate());
        QVERIFY(end.listen());
        int mostInAMessage = 0;
        connect(&end.instance, &SingleInstance::urlsReceived, &end.received,
                [&](const QStringList &urls) { mostInAMessage = qMax(mostInAMessage, int(urls.size())); });

        const QStringList flood(linksEach, QStringLiteral("velmorayangche://forum"));
        for (int i = 0; i < connections; ++i) {
            SingleInstance later(VelmoraApplication::instanceSocketPath());
            QVERIFY(later.handOver(flood));
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(end.handedOver.size(), connections, 30000);
        QVERIFY(mostInAMessage <= SingleInstance::MaxUrlsPerMessage);
        QVERIFY(mostInAMessage > 0);
        QVERIFY(end.mostWaiting <= ReceivedUrls::MaxWaiting);
        QTRY_COMPARE_WITH_TIMEOUT(end.received.waiting(), 0, 30000);
        QCOMPARE(stackedScreens(), QStringList{QStringLiteral("ScrollewVC")});

        SingleInstance later(VelmoraApplication::instanceSocketPath());
        QVERIFY(later.handOver({QStringLiteral("velmorayangche://tips")}));
        const QStringList both{QStringLiteral("ScrollewVC"), QStringLiteral("TipsVC")};
        QTRY_COMPARE_WITH_TIMEOUT(stackedScreens(), both, 30000);
        harness->screenshot(QStringLiteral("handover-after-flood-") + QString::number(connections));
    }

    // Links given again while they still wait are not queued twice, whether they come in one
    // message or from several later starts: however many have opened meanwhile, no more wait
    // than there are different links, and each opens.
    void handOverQueuesAWaitingLinkOnce_data()
    {
        QTest::addColumn<QList<QStringList>>("messages");
        QTest::newRow("one message") << QList<QStringList>{{"L1", "L2", "L1", "L3", "L2", "L1"}};
        QTest::newRow("several connections") << QList<QStringList>{numbered(1, 5), numbered(1, 5), numbered(1, 5)};
    }
    void handOverQueuesAWaitingLinkOnce()
    {
        QFETCH(QList<QStringList>, messages);
        harness->launchToTabBar();
        HandOverEnd end(harness->delegate());
        QVERIFY(end.listen());

        QStringList different;
        for (int i = 0; i < messages.size(); ++i) {
            for (const QString &title : messages.at(i)) {
                if (!different.contains(title))
                    different << title;
            }
            SingleInstance later(VelmoraApplication::instanceSocketPath());
            QVERIFY(later.handOver(titledLinks(messages.at(i))));
            QTRY_COMPARE_WITH_TIMEOUT(end.handedOver.size(), i + 1, 30000);
        }
        QCOMPARE(end.mostWaiting, int(different.size()));
        QTRY_COMPARE_WITH_TIMEOUT(end.received.waiting(), 0, 30000);
        // The last links opened are every link, once each; one message opens nothing more.
        const QStringList opened = stackedTitles();
        QStringList last = opened.mid(qMax(0, int(opened.size() - different.size())));
        last.sort();
        different.sort();
        QCOMPARE(last, different);
        if (messages.size() == 1)
            QCOMPARE(opened, (QStringList{"L1", "L2", "L3"}));
    }

    // More links than may wait, from two later starts: the oldest waiting are dropped, so the
    // second start's links all open, in their order, after what the first had opened by then.
    void handOverDropsTheOldestWaitingLinks()
    {
        harness->launchToTabBar();
        HandOverEnd end(harness->delegate());
        QVERIFY(end.listen());

        const QStringList first = numbered(1, ReceivedUrls::MaxWaiting);
        const QStringList second = numbered(ReceivedUrls::MaxWaiting + 1, 2 * ReceivedUrls::MaxWaiting);
        for (const QStringList &message : {first, second}) {
            SingleInstance later(VelmoraApplication::instanceSocketPath());
            QVERIFY(later.handOver(titledLinks(message)));
            QTRY_COMPARE_WITH_TIMEOUT(end.handedOver.size(), message == first ? 1 : 2, 30000);
        }
        QCOMPARE(end.mostWaiting, ReceivedUrls::MaxWaiting);
        QTRY_COMPARE_WITH_TIMEOUT(end.received.waiting(), 0, 60000);
        const QStringList opened = stackedTitles();
        QVERIFY2(opened.size() >= second.size(), qPrintable(opened.join(u' ')));
        QCOMPARE(opened.mid(opened.size() - second.size()), second);
        const QStringList ofTheFirst = opened.first(opened.size() - second.size());
        QCOMPARE(ofTheFirst, first.first(ofTheFirst.size()));
    }

    // Links of one message open one at a time: halfway to the next turn of the pace, only the
    // first has opened and the others still wait.
    void handOverOpensLinksAtAPace()
    {
        harness->launchToTabBar();
        HandOverEnd end(harness->delegate());
        QVERIFY(end.listen());
        QStringList openedByHalfway;
        int waitingHalfway = -1;
        connect(&end.instance, &SingleInstance::urlsReceived, &end.received, [&] {
            QTimer::singleShot(ReceivedUrls::OpenIntervalMs / 2, &end.received, [&] {
                openedByHalfway = stackedTitles();
                waitingHalfway = end.received.waiting();
            });
        });

        SingleInstance later(VelmoraApplication::instanceSocketPath());
        QVERIFY(later.handOver(titledLinks({"L1", "L2", "L3"})));
        QTRY_VERIFY_WITH_TIMEOUT(waitingHalfway >= 0, 30000);
        QCOMPARE(openedByHalfway, QStringList{"L1"});
        QCOMPARE(waitingHalfway, 2);
        QTRY_COMPARE_WITH_TIMEOUT(stackedTitles(), (QStringList{"L1", "L2", "L3"}), 30000);
    }

    // Connections that send nothing, or never end their message, are closed by the running
    // application after a while, with what they sent unopened; a later start meanwhile is
    // served as ever.
    void handOverConnectionsLeftOpenAreClosed()
    {
        harness->launchToTabBar();
        const QString path = VelmoraApplication::instanceSocketPath();
        SingleInstance instance(path);
        QVERIFY(instance.listen());
        ReceivedUrls received(harness->delegate());
        received.follow(&instance);

        std::vector<std::unique_ptr<QLocalSocket>> held;
        for (int i = 0; i < 40; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(path);
            QVERIFY(socket->waitForConnected(10000));
            // The first starts a message and never ends it.
            if (i == 0) {
                socket->write("velmorayangche://forum\n");
                QVERIFY(socket->waitForBytesWritten(10000));
            }
            QCoreApplication::processEvents();
            held.push_back(std::move(socket));
        }
        // A real start right after the crowd: by the time its message is taken, no more than a
        // few connections are open, the oldest having made way for the newest (long before
        // the crowd's own time runs out). What the application closed is read from each held
        // end as it is at that moment, without a turn of the event loop.
        QString openAtHandOver;   // one mark per held connection, oldest first: o open, x closed
        connect(&instance, &SingleInstance::urlsReceived, &received, [&] {
            for (const auto &socket : held) {
                const bool open = socket->state() == QLocalSocket::ConnectedState && !socket->waitForDisconnected(0);
                openAtHandOver += open ? u'o' : u'x';
            }
        });
        SingleInstance later(path);
        QVERIFY(later.handOver({QStringLiteral("velmorayangche://tips")}));
        QTRY_COMPARE_WITH_TIMEOUT(stackedScreens(), QStringList{QStringLiteral("TipsVC")}, 30000);
        QVERIFY2(openAtHandOver.count(u'o') < SingleInstance::MaxOpenConnections, qPrintable(openAtHandOver));
        QVERIFY2(!openAtHandOver.contains(QStringLiteral("ox")), qPrintable(openAtHandOver));

        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(held.cbegin(), held.cend(),
                                             [](const auto &socket) {
                                                 return socket->state() == QLocalSocket::UnconnectedState;
                                             }),
                                 30000);
        QCoreApplication::processEvents();
        QCOMPARE(stackedScreens(), QStringList{QStringLiteral("TipsVC")});
        QCOMPARE(received.waiting(), 0);
    }

    // A later start's links bring the running window to the front as it was: maximised or
    // full screen it stays so (the size a person gave it), and minimised it comes back to the
    // state it had before it was minimised.
    void handOverBringsTheWindowBackAsItWas_data()
    {
        QTest::addColumn<Qt::WindowStates>("shown");   // before minimising, when `minimised`
        QTest::addColumn<bool>("minimised");
        QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized) << false;
        QTest::newRow("full screen") << Qt::WindowStates(Qt::WindowFullScreen) << false;
        QTest::newRow("minimised from maximised") << Qt::WindowStates(Qt::WindowMaximized) << true;
        QTest::newRow("minimised from full screen") << Qt::WindowStates(Qt::WindowFullScreen) << true;
        QTest::newRow("minimised") << Qt::WindowStates(Qt::WindowNoState) << true;
    }
    void handOverBringsTheWindowBackAsItWas()
    {
        QFETCH(Qt::WindowStates, shown);
        QFETCH(bool, minimised);
        harness->launchToTabBar();
        HandOverEnd end(harness->delegate());
        QVERIFY(end.listen());
        Window *window = harness->window();
        const auto state = [window] { return window->windowState() & ~Qt::WindowActive; };
        window->setWindowState(shown);
        QTRY_COMPARE(state(), shown);
        // The window system sizes the window after the state changed.
        if (shown != Qt::WindowNoState)
            QTRY_VERIFY(window->size() != QSize(Window::Width, Window::Height));
        const QRect geometry = window->geometry();
        if (minimised) {
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
            QTRY_VERIFY(window->isMinimized());
        }

        SingleInstance later(VelmoraApplication::instanceSocketPath());
        QVERIFY(later.handOver({QStringLiteral("velmorayangche://tips")}));
        QTRY_COMPARE_WITH_TIMEOUT(stackedScreens(), QStringList{QStringLiteral("TipsVC")}, 30000);
        QTRY_COMPARE(state(), shown);
        QTRY_COMPARE(window->geometry(), geometry);
    }

    // The promotional pop-up is laid over the window, not pushed: given again by a later start
    // while it is up, it is not laid a second time, nor when a screen opened under it since.
    // Once closed, the link opens it again.
    void handOverOfAShownPopUpOpensNothingMore()
    {
        harness->launchToTabBar();
        HandOverEnd end(harness->delegate());
        QVERIFY(end.listen());
        const auto shownPopUps = [this] {
            QList<QMAlert *> shown;
            for (QMAlert *popUp : harness->window()->findChildren<QMAlert *>())
                if (popUp->isVisible())
                    shown << popUp;
            return shown;
        };
        const auto handOver = [&](const QString &link) {
            SingleInstance later(VelmoraApplication::instanceSocketPath());
            const int before = int(end.handedOver.size());
            return later.handOver({link})
                   && QTest::qWaitFor([&] { return end.handedOver.size() > before && end.received.waiting() == 0; },
                                      30000);
        };
        const QString promo = QStringLiteral("velmorayangche://promo");

        QVERIFY(handOver(promo));
        QTRY_COMPARE(shownPopUps().size(), 1);
        QPointer<QMAlert> first = shownPopUps().first();
        QVERIFY(handOver(promo));
        QVERIFY(handOver(QStringLiteral("velmorayangche://tips")));
        QVERIFY(handOver(promo));
        QCoreApplication::processEvents();
        QCOMPARE(shownPopUps(), QList<QMAlert *>{first});
        QCOMPARE(stackedScreens(), QStringList{QStringLiteral("TipsVC")});
        harness->screenshot(QStringLiteral("handover-promo-once"));

        harness->click(first->closeButton());
        QTRY_VERIFY(first.isNull());
        QVERIFY(handOver(promo));
        QTRY_COMPARE(shownPopUps().size(), 1);
    }

    void returnToTheForegroundPostsListStatusChange()
    {
        launchLater();
        Counter changes(AppDelegate::ListStatusChange);
        ApplicationLifecycle &lifecycle = ApplicationLifecycle::shared();
        lifecycle.handleStateChange(Qt::ApplicationActive);
        QCOMPARE(changes.count, 0);
        lifecycle.handleStateChange(Qt::ApplicationInactive);
        lifecycle.handleStateChange(Qt::ApplicationActive);
        QCOMPARE(changes.count, 1);
    }

    void weChatReturnsBecomeNotifications_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("listChanges");
        QTest::addColumn<int>("payFailures");
        QTest::newRow("paid") << QStringLiteral("wx4c8e2a6b9d1f3e57://pay/?returnKey=&ret=0") << true << 1 << 0;
        QTest::newRow("cancelled") << QStringLiteral("wx4c8e2a6b9d1f3e57://pay/?returnKey=&ret=-2") << true << 0 << 1;
        QTest::newRow("not a payment") << QStringLiteral("wx4c8e2a6b9d1f3e57://oauth?code=1") << true << 0 << 0;
        QTest::newRow("someone else's scheme") << QStringLiteral("other://pay/?ret=0") << false << 0 << 0;
    }
    void weChatReturnsBecomeNotifications()
    {
        QFETCH(QString, url);
        QFETCH(bool, taken);
        QFETCH(int, listChanges);
        QFETCH(int, payFailures);
        launchLater();
        Counter changes(AppDelegate::ListStatusChange);
        Counter failures(AppDelegate::WeiXinPayNotification);
        QCOMPARE(harness->delegate()->handleOpenURL(QUrl(url)), taken);
        QCOMPARE(changes.count, listChanges);
        QCOMPARE(failures.count, payFailures);
        if (payFailures)
            QCOMPARE(failures.lastObject.toString(), QStringLiteral("fail"));
    }

    void shareClientSeesReturningUrlsFirst()
    {
        launchLater();
        Counter changes(AppDelegate::ListStatusChange);
        const QUrl qqReturn(QStringLiteral("tencent1104829365://response_from_qq?source=qq"));
        QVERIFY(harness->delegate()->openURL(qqReturn, QStringLiteral("com.tencent.mqq")));
        QCOMPARE(ShareClient::shared().handledUrls(), QList<QUrl>{qqReturn});
        QVERIFY(WeChatBridge::shared().handledUrls().isEmpty());
        // A payment return passes the share client and reaches the bridge.
        QVERIFY(harness->delegate()->openURL(QUrl(QStringLiteral("wx4c8e2a6b9d1f3e57://pay/?ret=0")), QString()));
        QCOMPARE(WeChatBridge::shared().handledUrls().size(), 1);
        QCOMPARE(changes.count, 1);
        // The two other paths never offer the URL to the share client.
        QVERIFY(!harness->delegate()->handleOpenURL(qqReturn));
        QCOMPARE(ShareClient::shared().handledUrls().size(), 1);
    }

    void pushRegistration()
    {
        launchLater();
        const QList<RemoteNotifications::Category> categories = RemoteNotifications::shared().categories();
        QCOMPARE(RemoteNotifications::shared().registeredTypes(), 7);
        QCOMPARE(categories.size(), 1);
        QCOMPARE(categories.first().identifier, QStringLiteral("ACTIONABLE"));
        QCOMPARE(categories.first().actions.size(), 2);
        QCOMPARE(categories.first().actions.at(0).identifier, QStringLiteral("ACTION_ONE"));
        QCOMPARE(categories.first().actions.at(0).title, QStringLiteral("取消"));
        QCOMPARE(categories.first().actions.at(1).identifier, QStringLiteral("ACTION_TWO"));
        QCOMPARE(categories.first().actions.at(1).title, QStringLiteral("回复"));
        QVERIFY(categories.first().actions.at(1).activatesInBackground);
        // The desktop has no push service: the client gets the empty token.
        QVERIFY(AppHarness::waitFor([] { return PushClient::shared().hasDeviceToken(); }));
        QCOMPARE(PushClient::shared().deviceToken(), QString());
    }

    void deviceTokenText_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("text");
        QTest::newRow("platform description") << QStringLiteral("<0a1b2c3d 4e5f6071 8293a4b5>")
                                              << QStringLiteral("0a1b2c3d4e5f60718293a4b5");
        QTest::newRow("already bare") << QStringLiteral("0a1b2c3d") << QStringLiteral("0a1b2c3d");
        QTest::newRow("made from bytes") << RemoteNotifications::tokenDescription(QByteArray::fromHex("deadbeef00112233aa"))
                                         << QStringLiteral("deadbeef00112233aa");
    }
    void deviceTokenText()
    {
        QFETCH(QString, description);
        QFETCH(QString, text);
        launchLater();
        harness->delegate()->didRegisterForRemoteNotificationsWithDeviceToken(description);
        QCOMPARE(PushClient::shared().deviceToken(), text);
    }

    void clientIdIsReportedToTheSecondServer_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("username");
        QTest::newRow("logged out sends the placeholder") << QString() << QStringLiteral("12312312312");
        QTest::newRow("logged in sends the token") << QStringLiteral("0123456789abcdef") << QStringLiteral("0123456789abcdef");
    }
    void clientIdIsReportedToTheSecondServer()
    {
        QFETCH(QString, stored);
        QFETCH(QString, username);
        harness->setConfig(QStringLiteral("push/clientId"), QStringLiteral("cid-7"));
        harness->setConfig(QStringLiteral("push/appSecret"), QStringLiteral("not-shown"));
        if (!stored.isEmpty())
            harness->setStoredDefault(QStringLiteral("username"), stored);
        launchLater();
        QVERIFY(harness->server().waitForRequest(QStringLiteral("getHomepage")));
        const RecordedRequest request = harness->server().last(QStringLiteral("getHomepage"));
        QCOMPARE(request.path, QByteArray("/API2/homepage.php"));
        QCOMPARE(request.query, QByteArray("method=getHomepage"));
        QCOMPARE(request.rawPairs(), (QList<QByteArray>{"clientid=cid-7", "username=" + username.toUtf8(),
                                                        "uuid=0F8E9A2B-1C3D-4E5F-8A9B-0C1D2E3F4A5B"}));
        QCOMPARE(IsLogin::sharedManager()->CID, QStringLiteral("cid-7"));
    }

    void pushClientWithoutItsSecretNeverRegisters()
    {
        harness->setConfig(QStringLiteral("push/clientId"), QStringLiteral("cid-7"));
        launchLater();
        QVERIFY(PushClient::shared().isStarted());
        QVERIFY(!PushClient::shared().isRegistering());
        QCOMPARE(harness->server().count(QStringLiteral("getHomepage")), 0);
    }

    void pushPayloadIsAcknowledged()
    {
        launchLater();
        PushClient::shared().deliverPayload(QStringLiteral("p1"), QByteArray("你好"), QStringLiteral("task-1"),
                                            QStringLiteral("msg-1"));
        QCOMPARE(PushClient::shared().feedback().size(), 1);
        QCOMPARE(PushClient::shared().feedback().first().actionId, 90001);
        QCOMPARE(PushClient::shared().feedback().first().taskId, QStringLiteral("task-1"));
        QCOMPARE(PushClient::shared().feedback().first().messageId, QStringLiteral("msg-1"));

        bool fetched = false;
        harness->delegate()->performFetch([&](AppDelegate::FetchResult result) {
            fetched = result == AppDelegate::FetchResult::NewData;
        });
        QVERIFY(fetched);
        QCOMPARE(PushClient::shared().resumeCount(), 1);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
