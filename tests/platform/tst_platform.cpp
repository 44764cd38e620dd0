#include "support/AppHarness.h"
#include "support/WriteFaults.h"

#include "account/HeadImageFile.h"
#include "app/VelmoraApplication.h"
#include "platform/AlertController.h"
#include "platform/AppPaths.h"
#include "platform/FileMove.h"
#include "platform/FirstFrame.h"
#include "platform/Image.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/RefreshFooter.h"
#include "platform/RepeatingTimer.h"
#include "platform/TableView.h"
#include "platform/TabBarController.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/ReplyTip.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QStandardItemModel>
#include <QWheelEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
// A screen that writes down its lifecycle calls.
class RecordingScreen : public ViewController
{
public:
    explicit RecordingScreen(QString name, QStringList *log) : m_name(std::move(name)), m_log(log)
    {
        setTitle(m_name);
    }

protected:
    void viewDidLoad() override { m_log->append(m_name + QStringLiteral(":load")); }
    void viewWillAppear(bool) override { m_log->append(m_name + QStringLiteral(":appear")); }
    void viewWillDisappear(bool) override { m_log->append(m_name + QStringLiteral(":disappear")); }

private:
    QString m_name;
    QStringList *m_log;
};

// The permission bits of a file or folder itself (a link's own, not its target's).
unsigned modeOf(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? unsigned(status.st_mode & 07777) : 0u;
}

// Everything under a folder as it stands: each entry's path, kind, permission bits and, for a
// file, its content; links are listed, not followed.
QStringList snapshotOf(const QString &folder)
{
    QStringList entries{QStringLiteral(". %1").arg(modeOf(folder), 0, 8)};
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        const QString kind = entry.isSymLink() ? QStringLiteral("link")
            : entry.isDir()                    ? QStringLiteral("dir")
                                               : QStringLiteral("file");
        QString line = QStringLiteral("%1 %2 %3")
                           .arg(QDir(folder).relativeFilePath(entry.filePath()), kind)
                           .arg(modeOf(entry.filePath()), 0, 8);
        QFile file(entry.filePath());
        if (!entry.isSymLink() && entry.isFile() && file.open(QIODevice::ReadOnly))
            line += QLatin1Char(' ') + QString::fromLatin1(file.readAll().toHex());
        entries << line;
    }
    return entries;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// While it lives, a test may point the data folder anywhere, at the standard location too
// (made under the test's own folder); then it is the harness's again.
class DataDirChoice
{
public:
    explicit DataDirChoice(const QString &base) : m_base(base), m_dataHome(qgetenv("XDG_DATA_HOME")) {}
    ~DataDirChoice()
    {
        qputenv("XDG_DATA_HOME", m_dataHome);
        AppPaths::setDataDir(m_base + QStringLiteral("/data"));
    }
    DataDirChoice(const DataDirChoice &) = delete;
    DataDirChoice &operator=(const DataDirChoice &) = delete;
    // Points the data folder at the standard location and gives its path.
    QString standard() const
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_base + QStringLiteral("/share")));
        AppPaths::setDataDir(QString());
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }

private:
    QString m_base;
    QByteArray m_dataHome;
};

// A FIFO made at path with content waiting in it, its writer's end held open until the
// returned end is closed (-1 when it could not be made).
int fedFifo(const QString &path, const QByteArray &content)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkfifo(name.constData(), 0600) != 0)
        return -1;
    const int writer = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0 && ::write(writer, content.constData(), size_t(content.size())) != ssize_t(content.size())) {
        ::close(writer);
        return -1;
    }
    return writer;
}

// Closes a file descriptor when it goes.
struct FdCloser
{
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Runs work, which must not wait on the FIFO at fifo. Should it still run after a generous
// while, it is let go (a writer opening the FIFO ends the reader's wait) and the answer is
// false: the test fails rather than hangs.
bool runsWithoutWaitingOn(const QString &fifo, const std::function<void()> &work)
{
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    bool waited = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        std::chrono::milliseconds limit = std::chrono::seconds(30);
        while (!doneChanged.wait_for(lock, limit, [&] { return done; })) {
            waited = true;
            limit = std::chrono::milliseconds(100);
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        }
    });
    work();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    doneChanged.notify_all();
    watchdog.join();
    return !waited;
}
} // namespace

// The phone-platform stand-ins the screens rely on: screen lifecycle under navigation and
// tabs, user defaults on disk, notifications, alerts and the pausable timer.
class TestPlatform : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> harness;

private slots:
    void init() { harness = std::make_unique<AppHarness>(); }
    void cleanup() { harness.reset(); }

    void lifecycleFollowsNavigationAndTabs()
    {
        QStringList log;
        Window window;
        auto *tabs = new TabBarController;
        auto *homeRoot = new RecordingScreen(QStringLiteral("home"), &log);
        auto *meRoot = new RecordingScreen(QStringLiteral("me"), &log);
        auto *home = new NavigationController(homeRoot);
        auto *me = new NavigationController(meRoot);
        tabs->setViewControllers({home, me});
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
        QCOMPARE(log, (QStringList{QStringLiteral("home:load"), QStringLiteral("home:appear")}));

        log.clear();
        auto *detail = new RecordingScreen(QStringLiteral("detail"), &log);
        detail->setHidesBottomBarWhenPushed(true);
        home->pushViewController(detail);
        QCOMPARE(log, (QStringList{QStringLiteral("home:disappear"), QStringLiteral("detail:load"),
                                   QStringLiteral("detail:appear")}));
        QVERIFY(tabs->isTabBarHidden());
        QCOMPARE(home->navigationBar()->backButton()->text(), QStringLiteral("‹ home"));

        log.clear();
        tabs->setSelectedIndex(1);
        QCOMPARE(log, (QStringList{QStringLiteral("detail:disappear"), QStringLiteral("me:load"),
                                   QStringLiteral("me:appear")}));
        QVERIFY(!tabs->isTabBarHidden());

        log.clear();
        tabs->setSelectedIndex(0);
        QPointer<ViewController> popped = detail;
        home->popViewController();
        QCOMPARE(log, (QStringList{QStringLiteral("me:disappear"), QStringLiteral("detail:appear"),
                                   QStringLiteral("detail:disappear"), QStringLiteral("home:appear")}));
        QVERIFY(!tabs->isTabBarHidden());
        QTRY_VERIFY(popped.isNull());   // popped screens are deleted
    }

    void screenMayPushAnotherWhileItLoads()
    {
        QStringList log;
        Window window;
        auto *stack = new NavigationController(new RecordingScreen(QStringLiteral("root"), &log));
        window.setRootViewController(stack);
        window.makeKeyAndVisible();

        // A screen that opens a form at once when it loads, as the garage does with a
        // referral code.
        class Opener : public RecordingScreen
        {
        public:
            using RecordingScreen::RecordingScreen;
            QStringList *form = nullptr;

        protected:
            void viewDidLoad() override
            {
                RecordingScreen::viewDidLoad();
                navigationController()->pushViewController(new RecordingScreen(QStringLiteral("form"), form));
            }
        };
        auto *opener = new Opener(QStringLiteral("opener"), &log);
        opener->form = &log;
        stack->pushViewController(opener);
        QCOMPARE(stack->viewControllers().size(), 3);
        QCOMPARE(stack->topViewController()->title(), QStringLiteral("form"));
        QVERIFY(stack->topViewController()->isVisibleTo(&window));
        QVERIFY(stack->topViewController()->isAppeared());
        QVERIFY(!opener->isAppeared());
    }

    void backItemTitleComesFromTheScreenBelow()
    {
        QStringList log;
        Window window;
        auto *root = new RecordingScreen(QStringLiteral("root"), &log);
        root->navigationItem()->setBackTitle(QStringLiteral("返回"));
        auto *stack = new NavigationController(root);
        window.setRootViewController(stack);
        window.makeKeyAndVisible();
        QVERIFY(stack->navigationBar()->backButton()->isHidden());
        stack->pushViewController(new RecordingScreen(QStringLiteral("next"), &log));
        QCOMPARE(stack->navigationBar()->backButton()->text(), QStringLiteral("‹ 返回"));
        QVERIFY(!stack->navigationBar()->backButton()->isHidden());
        QTest::mouseClick(stack->navigationBar()->backButton(), Qt::LeftButton);
        QCOMPARE(stack->viewControllers().size(), 1);
    }

    // The back button reads the screen below's back item, else its title, else "返回": never a
    // word of another language.
    void backButtonReadsTheScreenBelow_data()
    {
        QTest::addColumn<QString>("backItem");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reads");
        QTest::newRow("back item") << QStringLiteral("返回") << QStringLiteral("列表") << QStringLiteral("返回");
        QTest::newRow("title") << QString() << QStringLiteral("养车常识") << QStringLiteral("养车常识");
        QTest::newRow("neither") << QString() << QString() << QStringLiteral("返回");
    }
    void backButtonReadsTheScreenBelow()
    {
        QFETCH(QString, backItem);
        QFETCH(QString, title);
        QFETCH(QString, reads);
        Window window;
        auto *root = new ViewController;
        root->setTitle(title);
        root->navigationItem()->setBackTitle(backItem);
        auto *stack = new NavigationController(root);
        window.setRootViewController(stack);
        window.makeKeyAndVisible();
        stack->pushViewController(new ViewController);
        QCOMPARE(stack->navigationBar()->backButton()->accessibleName(), reads);
        QCOMPARE(stack->navigationBar()->backButton()->text(), QStringLiteral("‹ ") + reads);
    }

    // A screen lies below the bar; one that extends under the bar starts at the stack's top,
    // with the bar over it.
    void screensLieBelowOrUnderTheBar()
    {
        Window window;
        auto *stack = new NavigationController(new ViewController);
        window.setRootViewController(stack);
        window.makeKeyAndVisible();
        ViewController *below = stack->topViewController();
        QCOMPARE(below->mapTo(stack, QPoint()).y(), NavigationBar::Height);
        QCOMPARE(below->height(), stack->height() - NavigationBar::Height);

        auto *under = new ViewController;
        under->setExtendsUnderNavigationBar(true);
        stack->pushViewController(under, false);
        QCOMPARE(under->mapTo(stack, QPoint()).y(), 0);
        QCOMPARE(under->height(), stack->height());
        // The bar stays in front of it, and takes the taps on it.
        QWidget *atBar = stack->childAt(QPoint(stack->width() / 2, NavigationBar::Height / 2));
        QVERIFY(atBar && (atBar == stack->navigationBar() || stack->navigationBar()->isAncestorOf(atBar)));

        stack->popViewController(false);
        QCOMPARE(below->mapTo(stack, QPoint()).y(), NavigationBar::Height);
    }

    void userDefaultsAreOnDiskAtOnceAndPrivate()
    {
        UserDefaults::standard().setString(QStringLiteral("username"), QStringLiteral("tok"));
        QFile file(UserDefaults::standard().filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("username")).toString(),
                 QStringLiteral("tok"));
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                       | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        UserDefaults::standard().reload();
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), QStringLiteral("tok"));
    }

    // The folders the application keeps in the data folder (the URL cache among them) are the
    // owner's alone, also when they were made open before; the data folder the person named
    // keeps the mode it has.
    void dataFoldersAreOwnerOnly()
    {
        const QString data = harness->dataDir() + QStringLiteral("/opened");
        QVERIFY(QDir().mkpath(data + QStringLiteral("/Caches")));
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(data + QStringLiteral("/Caches")).constData(), 0755), 0);
        AppPaths::setDataDir(data);
        HttpRequest::resetNetwork();
        HttpRequest::network();
        for (const QString &folder : {AppPaths::cacheDir(), AppPaths::cacheDir() + QStringLiteral("/http"),
                                      AppPaths::documentsDir()}) {
            QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
            QCOMPARE(modeOf(folder), 0700u);
        }
        QCOMPARE(modeOf(data), 0755u);
    }

    // The data folder is used only when it is the person's own and nobody else may write into
    // it (its group may hold other users); its mode changes only when the application made it
    // or it is the standard location. A folder others may write into, or one that cannot be
    // used, is named in the window with the reason, and nothing is kept on disk: the run goes
    // on from defaults in memory.
    void dataFolderIsUsedOnlyWhenItIsThePersons_data()
    {
        QTest::addColumn<QString>("kind");      // what is at the folder's place before the start
        QTest::addColumn<unsigned>("mode");     // of the folder there (of a link's target)
        QTest::addColumn<unsigned>("modeAfter");
        QTest::addColumn<QString>("message");   // the alert over the window; empty: the folder is used
        const QString openToOthers =
            QStringLiteral("数据文件夹“%1”其他用户也可以写入，为安全起见不使用它：本次运行不在这台电脑上保存任何内容。");
        const QString noFolder = QStringLiteral("数据文件夹“%1”不存在或不是文件夹，也无法建立：本次运行的登录和设置不会保存。");
        QTest::newRow("named, own 0755") << QStringLiteral("named") << 0755u << 0755u << QString();
        QTest::newRow("named, missing") << QStringLiteral("missing") << 0u << 0700u << QString();
        QTest::newRow("named, group-writable 0770") << QStringLiteral("named") << 0770u << 0770u << openToOthers;
        QTest::newRow("named, group-writable 0775") << QStringLiteral("named") << 0775u << 0775u << openToOthers;
        QTest::newRow("named, group-writable 2775") << QStringLiteral("named") << 02775u << 02775u << openToOthers;
        QTest::newRow("named, writable by its group only") << QStringLiteral("named") << 0720u << 0720u
                                                            << openToOthers;
        QTest::newRow("named through a link, 0770") << QStringLiteral("link") << 0770u << 0770u << openToOthers;
        QTest::newRow("named, shared 1777") << QStringLiteral("named") << 01777u << 01777u << openToOthers;
        QTest::newRow("named, world-writable") << QStringLiteral("named") << 0777u << 0777u << openToOthers;
        QTest::newRow("named through a link, 1777") << QStringLiteral("link") << 01777u << 01777u << openToOthers;
        QTest::newRow("named, another user's")
            << QStringLiteral("others") << 0700u << 0700u
            << QStringLiteral("数据文件夹“%1”属于其他用户，为安全起见不使用它：本次运行不在这台电脑上保存任何内容。");
        QTest::newRow("standard, 0755") << QStringLiteral("standard") << 0755u << 0700u << QString();
        QTest::newRow("standard, world-writable") << QStringLiteral("standard") << 0777u << 0700u << QString();
        QTest::newRow("standard, group-writable") << QStringLiteral("standard") << 0775u << 0700u << QString();
        QTest::newRow("a file") << QStringLiteral("file") << 0u << 0u << noFolder;
        QTest::newRow("a link leading nowhere") << QStringLiteral("dangling") << 0u << 0u << noFolder;
        QTest::newRow("named, read-only")
            << QStringLiteral("read-only") << 0500u << 0500u
            << QStringLiteral("数据文件夹“%1”无法写入：本次运行的登录和设置不会保存。");
    }
    void dataFolderIsUsedOnlyWhenItIsThePersons()
    {
        QFETCH(QString, kind);
        QFETCH(unsigned, mode);
        QFETCH(unsigned, modeAfter);
        QFETCH(QString, message);
        const bool root = ::geteuid() == 0;
        if (kind == QLatin1String("others") && !root)
            QSKIP("only root can give a folder to another user");
        const QString base = harness->dataDir();
        QString data = base + QStringLiteral("/chosen");   // what the person names
        QString folder = data;                             // the folder behind it
        const DataDirChoice choice(base);
        if (kind == QLatin1String("standard")) {
            folder = choice.standard();
            QVERIFY(folder.startsWith(base));
            data.clear();
        } else if (kind == QLatin1String("link")) {
            folder = base + QStringLiteral("/shared");
            QVERIFY(QFile::link(folder, data));
        } else if (kind == QLatin1String("dangling")) {
            QVERIFY(QFile::link(base + QStringLiteral("/nowhere/chosen"), data));
        } else if (kind == QLatin1String("file")) {
            QFile file(data);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a folder");
        }
        if (mode != 0) {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode), 0);
            if (kind == QLatin1String("others"))
                QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        }
        const QStringList before = QFileInfo(folder).isDir() ? snapshotOf(folder) : QStringList();
        // Read-only for root too: on a read-only mount.
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (kind == QLatin1String("read-only")) {
            readOnly = std::make_unique<ReadOnlyFolder>(folder);
            QVERIFY(readOnly->holds());
            if (root && !readOnly->mounted())
                QSKIP("root may not mount here, and nothing else makes a folder read-only to root");
        }

        // Started as the binary starts: the folder is looked at, the defaults read, the window shown.
        VelmoraApplication::configure(base + QStringLiteral("/velmora.ini"), data);
        harness->launch();
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const bool avatarStored = HeadImageFile::write(picture);

        if (message.isEmpty()) {
            QVERIFY(!harness->alert());
            QCOMPARE(modeOf(folder), modeAfter);
            QVERIFY(QFileInfo(folder + QStringLiteral("/UserDefaults.json")).isFile());
            QVERIFY(avatarStored);
            QVERIFY(HttpRequest::network()->cache());
            return;
        }
        QVERIFY(harness->waitForAlert());
        QCOMPARE(harness->alert()->message(), message.arg(AppPaths::dataDir()));
        QCOMPARE(harness->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        // Nothing is kept there, and nothing there is changed.
        QVERIFY(!avatarStored);
        QVERIFY(!HttpRequest::network()->cache());
        if (kind == QLatin1String("file")) {
            QCOMPARE(contentOf(data), QByteArray("not a folder"));
        } else if (kind == QLatin1String("dangling")) {
            QVERIFY(QFileInfo(data).isSymLink());
            QVERIFY(!QFileInfo::exists(base + QStringLiteral("/nowhere")));
        } else {
            QCOMPARE(snapshotOf(folder), before);
            QCOMPARE(modeOf(folder), modeAfter);
        }
        // The run goes on, from defaults in memory: the welcome pages made a device id.
        QVERIFY(!IsLogin::sharedManager()->UUID.isEmpty());
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("UUID")), IsLogin::sharedManager()->UUID);
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("firstIn")), QStringLiteral("1"));
    }

    // What another user owns in the data folder is not the person's, whoever put it there (as
    // they could while the standard folder stood open, before the application closed it): it
    // is never read nor used, and the window names it. Stored defaults of theirs (another
    // account's login) are set aside unread and the start is logged out; an avatar of theirs is
    // no avatar; a folder of theirs where the application keeps one keeps nothing; anything of
    // theirs in the URL cache turns the cache off. What is theirs is left as it was.
    void othersFilesInTheDataFolderAreNotRead_data()
    {
        QTest::addColumn<QString>("folder");   // "standard" (found open, 0777) or "named" (0700)
        QTest::addColumn<QString>("place");    // of another user's entry, inside the data folder
        QTest::addColumn<bool>("isFolder");
        const QString defaults = QStringLiteral("UserDefaults.json");
        QTest::newRow("stored defaults, in the standard folder found open")
            << QStringLiteral("standard") << defaults << false;
        QTest::newRow("stored defaults, in a named folder") << QStringLiteral("named") << defaults << false;
        QTest::newRow("the avatar") << QStringLiteral("named") << QStringLiteral("Documents/ImageFile/headImage.png")
                                    << false;
        QTest::newRow("the avatar's folder") << QStringLiteral("named") << QStringLiteral("Documents/ImageFile")
                                             << true;
        QTest::newRow("Documents") << QStringLiteral("standard") << QStringLiteral("Documents") << true;
        QTest::newRow("a cached answer") << QStringLiteral("named") << QStringLiteral("Caches/http/data8/a/answer.d")
                                         << false;
        QTest::newRow("the URL cache's folder") << QStringLiteral("named") << QStringLiteral("Caches/http") << true;
    }
    void othersFilesInTheDataFolderAreNotRead()
    {
        QFETCH(QString, folder);
        QFETCH(QString, place);
        QFETCH(bool, isFolder);
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        const QString base = harness->dataDir();
        QString named = base + QStringLiteral("/chosen");
        QString data = named;
        const DataDirChoice choice(base);
        if (folder == QLatin1String("standard")) {
            data = choice.standard();
            QVERIFY(data.startsWith(base));
            named.clear();
        }
        QVERIFY(QDir().mkpath(data));
        QCOMPARE(::chmod(QFile::encodeName(data).constData(), named.isEmpty() ? 0777 : 0700), 0);

        // Another user's entry (in a folder of theirs, a file of theirs), holding a login of
        // their account.
        const QString entry = data + QLatin1Char('/') + place;
        const QString planted = isFolder ? entry + QStringLiteral("/theirs") : entry;
        const QByteArray theirs = R"({"username":"0123456789abcdef","UUID":"their-device","firstIn":"1"})";
        QVERIFY(QDir().mkpath(QFileInfo(planted).path()));
        {
            QFile file(planted);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(theirs);
        }
        for (const QString &path : {entry, planted}) {
            QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), path == planted ? 0644 : 0755), 0);
        }
        const auto left = [&](const QString &path) {
            return QFileInfo(path).ownerId() == 65534 && modeOf(path) == 0644u && contentOf(path) == theirs;
        };

        // A start, and what reads the avatar and the URL cache.
        VelmoraApplication::configure(base + QStringLiteral("/velmora.ini"), named);
        harness->launch();
        const QImage avatar = HeadImageFile::read();
        const bool cached = HttpRequest::network()->cache() != nullptr;

        QVERIFY(harness->waitForAlert());
        QCOMPARE(harness->alert()->message(),
                 QStringLiteral("“%1”属于其他用户，为安全起见不读取也不使用它。").arg(entry));
        QCOMPARE(harness->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        QCOMPARE(modeOf(data), 0700u);
        QVERIFY(!IsLogin::sharedManager()->isLog);
        QVERIFY(UserDefaults::standard().stringForKey(QStringLiteral("UUID")) != QLatin1String("their-device"));
        QVERIFY(avatar.isNull());
        QCOMPARE(cached, !place.startsWith(QLatin1String("Caches")));
        if (place == QLatin1String("UserDefaults.json")) {
            harness->screenshot(QStringLiteral("data-folder-others-defaults-") + folder);
            // Set aside unread, as it was; the start's own defaults took its place.
            QVERIFY(left(entry + QStringLiteral(".bad")));
            QCOMPARE(QFileInfo(entry).ownerId(), ::geteuid());
            return;
        }
        QVERIFY(left(planted));
        if (isFolder)
            QCOMPARE(modeOf(entry), 0755u);
        // A new avatar takes the place of their file, never goes into a folder of theirs.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QCOMPARE(HeadImageFile::write(picture), !isFolder || !place.startsWith(QLatin1String("Documents")));
        if (isFolder)
            QVERIFY(left(planted));
    }

    // What the application writes in its data folder is its owner's alone, whatever the
    // process's defaults: the avatar and its folder, and every folder and file of the URL cache.
    void filesAreOwnerOnly()
    {
        const mode_t previous = ::umask(0022);
        const auto restore = qScopeGuard([previous] { ::umask(previous); });
        harness->server().respond(QStringLiteral("get_car_brand"), ScriptedResponse::ok(R"([{"brand_id":1}])"));
        harness->launch();

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(HeadImageFile::write(picture));
        QJsonValue reply;
        HttpRequest::get(harness->server().baseUrl() + QStringLiteral("/index.php/App/Api/get_car_brand.html"), nullptr,
                         {}, [&](const QJsonValue &value) { reply = value; }, ReplyTip::silent());
        QVERIFY(AppHarness::waitFor([&] { return reply.isObject(); }));

        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QStringList checked{QFileInfo(HeadImageFile::path()).absolutePath(), HeadImageFile::path()};
        QDirIterator cache(AppPaths::cacheDir(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        int cachedFiles = 0;
        while (cache.hasNext()) {
            checked << cache.next();
            cachedFiles += cache.fileInfo().isFile() ? 1 : 0;
        }
        QVERIFY(cachedFiles > 0);
        for (const QString &path : checked) {
            const QFileInfo entry(path);
            QVERIFY2(entry.exists(), qPrintable(path));
            QVERIFY2((entry.permissions() & others) == QFileDevice::Permissions(), qPrintable(path));
            QVERIFY2(entry.permissions() & QFileDevice::ReadOwner, qPrintable(path));
        }
    }

    // Under any umask, a fresh data folder is the owner's alone from the start: every folder
    // made for it (a missing parent, the URL cache's own folders, the avatar's) is 0700 before
    // anything is stored there, and the user defaults are 0600.
    void freshDataFolderIsOwnerOnlyFromTheStart()
    {
        const mode_t previous = ::umask(0);
        const auto restore = qScopeGuard([previous] { ::umask(previous); });
        const QString fresh = harness->dataDir() + QStringLiteral("/fresh");
        AppPaths::setDataDir(fresh + QStringLiteral("/data"));
        UserDefaults::standard().reload();
        UserDefaults::standard().setString(QStringLiteral("firstIn"), QStringLiteral("1"));
        HttpRequest::resetNetwork();
        HttpRequest::network();
        HeadImageFile::path();

        QStringList folders{fresh};
        int files = 0;
        QDirIterator it(fresh, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry = it.nextFileInfo();
            if (entry.isDir()) {
                folders << entry.filePath();
            } else {
                ++files;
                QCOMPARE(modeOf(entry.filePath()), 0600u);
            }
        }
        // The cache has laid out its own folders, and the user defaults are the one file.
        const QDir cache(AppPaths::cacheDir() + QStringLiteral("/http"));
        QVERIFY(!cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        QCOMPARE(files, 1);
        for (const QString &folder : std::as_const(folders))
            QVERIFY2(modeOf(folder) == 0700u,
                     qPrintable(QStringLiteral("%1 %2").arg(folder).arg(modeOf(folder), 0, 8)));
    }

    // A link put in place of a file the application writes is replaced by the new file; the
    // file it pointed at, outside the data folder, is left as it was.
    void writesReplaceALinkInsteadOfFollowingIt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("user defaults") << QStringLiteral("defaults");
        QTest::newRow("avatar") << QStringLiteral("avatar");
    }
    void writesReplaceALinkInsteadOfFollowingIt()
    {
        QFETCH(QString, file);
        const mode_t previous = ::umask(0);
        const auto restore = qScopeGuard([previous] { ::umask(previous); });
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("elsewhere"));
        {
            QFile elsewhere(target);
            QVERIFY(elsewhere.open(QIODevice::WriteOnly));
            elsewhere.write("not the application's");
        }
        const bool avatar = file == QLatin1String("avatar");
        const QString path = avatar ? HeadImageFile::path() : UserDefaults::standard().filePath();
        QFile::remove(path);
        QVERIFY(QFile::link(target, path));

        if (avatar) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(HeadImageFile::write(picture));
            QCOMPARE(HeadImageFile::read().pixelColor(0, 0), QColor(Qt::red));
        } else {
            UserDefaults::standard().setString(QStringLiteral("username"), QStringLiteral("tok"));
            UserDefaults::standard().reload();
            QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("username")), QStringLiteral("tok"));
        }

        QFile elsewhere(target);
        QVERIFY(elsewhere.open(QIODevice::ReadOnly));
        QCOMPARE(elsewhere.readAll(), QByteArray("not the application's"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(modeOf(path), 0600u);
    }

    // A write that fails part way (a full disk, a file-size limit) leaves the stored files as
    // they were, and leaves nothing half-written beside them: the next start is still logged
    // in, with the same device id and avatar. An answer the URL cache could not keep is asked
    // again, whole, rather than served cut short.
    void failedWritesLeaveTheStoredFilesAsTheyWere_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("nothing fits") << 0;
        QTest::newRow("the first bytes fit") << 40;
    }
    void failedWritesLeaveTheStoredFilesAsTheyWere()
    {
        QFETCH(int, limit);
        const QString token = QStringLiteral("abcdef1234567890");
        const QString device = QStringLiteral("0F8E9A2B-1C3D-4E5F-8A9B-0C1D2E3F4A5B");
        harness->setStoredDefault(QStringLiteral("username"), token);
        harness->setStoredDefault(QStringLiteral("UUID"), device);
        harness->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        QImage earlier(60, 60, QImage::Format_RGB32);
        earlier.fill(Qt::blue);
        QVERIFY(HeadImageFile::write(earlier));
        const QString defaultsPath = UserDefaults::standard().filePath();
        const QString avatarPath = HeadImageFile::path();
        const QByteArray defaultsBefore = contentOf(defaultsPath);
        const QByteArray avatarBefore = contentOf(avatarPath);
        const QStringList dataBefore = snapshotOf(AppPaths::dataDir());

        harness->server().respond(QStringLiteral("get_car_brand"), ScriptedResponse::ok(R"([{"brand_id":1}])"));
        const QString brands = harness->server().baseUrl() + QStringLiteral("/index.php/App/Api/get_car_brand.html");
        const auto getBrands = [&] {
            QJsonValue reply(QJsonValue::Undefined);
            HttpRequest::get(brands, nullptr, {}, [&](const QJsonValue &value) { reply = value; }, ReplyTip::silent());
            return AppHarness::waitFor([&] { return !reply.isUndefined(); }) ? reply : QJsonValue();
        };
        QJsonValue brandsAnswer;
        bool avatarStored = true;
        {
            FileSizeLimit full{rlim_t(limit)};
            QVERIFY(full.holds());
            // A logout, a new device id and a new avatar, none of which reaches the disk.
            QVERIFY(!UserDefaults::standard().setString(QStringLiteral("username"), QStringLiteral(" ")));
            QVERIFY(!UserDefaults::standard().setString(QStringLiteral("UUID"), QStringLiteral("NEW-DEVICE")));
            QImage later(60, 60, QImage::Format_RGB32);
            later.fill(Qt::red);
            avatarStored = HeadImageFile::write(later);
            brandsAnswer = getBrands();
            QVERIFY(brandsAnswer.isObject());
        }
        QCOMPARE(contentOf(defaultsPath), defaultsBefore);
        QCOMPARE(contentOf(avatarPath), avatarBefore);
        QVERIFY(!avatarStored);
        // Only the cache's folders may have changed.
        QStringList dataAfter = snapshotOf(AppPaths::dataDir());
        dataAfter.removeIf([](const QString &entry) { return entry.startsWith(QLatin1String("Caches")); });
        QStringList dataBeforeOutsideCache = dataBefore;
        dataBeforeOutsideCache.removeIf([](const QString &entry) { return entry.startsWith(QLatin1String("Caches")); });
        QCOMPARE(dataAfter, dataBeforeOutsideCache);
        const int asked = harness->server().count(QStringLiteral("get_car_brand"));
        QCOMPARE(getBrands(), brandsAnswer);
        QCOMPARE(harness->server().count(QStringLiteral("get_car_brand")), asked + 1);

        // The next start.
        UserDefaults::standard().reload();
        harness->launch();
        QVERIFY(IsLogin::sharedManager()->isLog);
        QCOMPARE(IsLogin::sharedManager()->username, token);
        QCOMPARE(IsLogin::sharedManager()->UUID, device);
        QCOMPARE(HeadImageFile::read().pixelColor(30, 30), QColor(Qt::blue));
    }

    // A user defaults file that cannot be read as a JSON object of values is kept beside it,
    // as it was, before the application starts afresh (a first start, logged out, with a new
    // device id); a file that is merely absent starts afresh without that.
    void unreadableUserDefaultsAreKeptAside_data()
    {
        QTest::addColumn<QString>("kind");   // what stands in the file's place
        QTest::addColumn<QByteArray>("content");
        const QByteArray stored =
            R"({"username":"abcdef123456","UUID":"0F8E9A2B-1C3D-4E5F-8A9B-0C1D2E3F4A5B","firstIn":"1"})";
        QTest::newRow("garbage after the object") << QStringLiteral("file") << stored + " }";
        QTest::newRow("nested 2,000 deep")
            << QStringLiteral("file")
            << stored.chopped(1) + R"(,"more":)" + QByteArray(2000, '[') + QByteArray(2000, ']') + "}";
        QTest::newRow("not an object") << QStringLiteral("file") << QByteArray(R"(["abcdef123456"])");
        QByteArray binary;
        for (int i = 0; i < 512; ++i)
            binary.append(char(i * 7));
        QTest::newRow("binary") << QStringLiteral("file") << binary;
        QTest::newRow("a folder") << QStringLiteral("folder") << QByteArray();
        QTest::newRow("a link to a readable file") << QStringLiteral("link") << stored;
        // A FIFO is no file of the application's, whatever a writer feeds it.
        QTest::newRow("a FIFO fed a login") << QStringLiteral("fifo") << stored;
        QTest::newRow("absent") << QStringLiteral("absent") << QByteArray();
    }
    void unreadableUserDefaultsAreKeptAside()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        const QString path = UserDefaults::standard().filePath();
        const QString aside = path + QStringLiteral(".bad");
        QFile::remove(path);
        QTemporaryDir outside;
        const QString target = outside.filePath(QStringLiteral("defaults.json"));
        if (kind == QLatin1String("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else if (kind == QLatin1String("link")) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
            file.close();
            QVERIFY(QFile::link(target, path));
        }
        FdCloser writer;
        if (kind == QLatin1String("fifo")) {
            writer.fd = fedFifo(path, content);
            QVERIFY(writer.fd >= 0);
        }

        UserDefaults::standard().reload();
        harness->launch();

        QVERIFY(!IsLogin::sharedManager()->isLog);
        QCOMPARE(IsLogin::sharedManager()->username, QStringLiteral(" "));
        const QString device = UserDefaults::standard().stringForKey(QStringLiteral("UUID"));
        QVERIFY(!device.isEmpty());
        QVERIFY(device != QLatin1String("0F8E9A2B-1C3D-4E5F-8A9B-0C1D2E3F4A5B"));
        // The fresh defaults are in the file's place.
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QCOMPARE(QJsonDocument::fromJson(contentOf(path)).object().value(QStringLiteral("UUID")).toString(), device);
        // What stood there is beside it, as it was.
        const QFileInfo kept(aside);
        if (kind == QLatin1String("absent")) {
            QVERIFY(!kept.exists() && !kept.isSymLink());
        } else if (kind == QLatin1String("file")) {
            QVERIFY(kept.isFile() && !kept.isSymLink());
            QCOMPARE(contentOf(aside), content);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QFileInfo(aside + QStringLiteral("/inside")).isDir());
        } else if (kind == QLatin1String("fifo")) {
            struct stat status {};
            QCOMPARE(::lstat(QFile::encodeName(aside).constData(), &status), 0);
            QVERIFY(S_ISFIFO(status.st_mode));
        } else {
            QVERIFY(kept.isSymLink());
            QCOMPARE(kept.symLinkTarget(), target);
            QCOMPARE(contentOf(target), content);
        }
    }

    // A kept copy is never replaced: each unreadable file goes to the first free of
    // "UserDefaults.json.bad", ".bad.1" ... ".bad.9" (a name held by a link counts as taken).
    // With all of them taken, the file is left where it is, the run keeps its defaults in
    // memory and the window says that they are not saved. So it is on a file system without
    // the no-replace rename.
    void keptCopiesAreNeverReplaced_data()
    {
        QTest::addColumn<QStringList>("taken");    // suffixes after "UserDefaults.json" held before
        QTest::addColumn<QString>("keptAs");       // where the unreadable file goes; empty: nowhere
        QTest::addColumn<bool>("noReplaceRename"); // the file system has the no-replace rename
        QStringList all{QStringLiteral(".bad")};
        for (int n = 1; n <= UserDefaults::MaxNumberedCopies; ++n)
            all << QStringLiteral(".bad.%1").arg(n);
        for (const bool noReplaceRename : {true, false}) {
            const char *const without = noReplaceRename ? "" : ", without the no-replace rename";
            const auto row = [without](const char *name) -> QTestData & { return QTest::addRow("%s%s", name, without); };
            row("the first") << QStringList() << QStringLiteral(".bad") << noReplaceRename;
            row("a second") << QStringList{QStringLiteral(".bad")} << QStringLiteral(".bad.1") << noReplaceRename;
            row("after a gap") << QStringList{QStringLiteral(".bad"), QStringLiteral(".bad.1"), QStringLiteral(".bad.3")}
                               << QStringLiteral(".bad.2") << noReplaceRename;
            row("the last free") << all.first(all.size() - 1) << all.last() << noReplaceRename;
            row("all taken") << all << QString() << noReplaceRename;
            row("taken by a link leading nowhere")
                << QStringList{QStringLiteral(".bad=link")} << QStringLiteral(".bad.1") << noReplaceRename;
        }
    }
    void keptCopiesAreNeverReplaced()
    {
        QFETCH(QStringList, taken);
        QFETCH(QString, keptAs);
        QFETCH(bool, noReplaceRename);
        FileMove::setNoReplaceRenameUnsupported(!noReplaceRename);
        const auto restore = qScopeGuard([] { FileMove::setNoReplaceRenameUnsupported(false); });
        const QString path = UserDefaults::standard().filePath();
        QMap<QString, QByteArray> copies;   // each kept copy and what it holds
        QStringList links;
        for (QString suffix : std::as_const(taken)) {
            if (suffix.endsWith(QLatin1String("=link"))) {
                suffix.chop(5);
                QVERIFY(QFile::link(harness->dataDir() + QStringLiteral("/nowhere"), path + suffix));
                links << suffix;
                continue;
            }
            const QByteArray login = "{\"username\":\"kept-login" + suffix.toUtf8() + "\"}";
            QFile copy(path + suffix);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write(login);
            copies.insert(suffix, login);
        }
        QFile::remove(path);
        {
            QFile unreadable(path);
            QVERIFY(unreadable.open(QIODevice::WriteOnly));
            unreadable.write(R"({"username":"abcdef123456")");
        }

        UserDefaults::standard().reload();
        harness->launch();

        for (auto copy = copies.cbegin(); copy != copies.cend(); ++copy)
            QCOMPARE(contentOf(path + copy.key()), copy.value());
        for (const QString &link : std::as_const(links))
            QVERIFY(QFileInfo(path + link).isSymLink());
        QVERIFY(!IsLogin::sharedManager()->isLog);
        if (!keptAs.isEmpty()) {
            QCOMPARE(contentOf(path + keptAs), QByteArray(R"({"username":"abcdef123456")"));
            QVERIFY(!harness->alert());
            return;
        }
        // Left in place; this run's defaults hold in memory only, and the person is told.
        QCOMPARE(contentOf(path), QByteArray(R"({"username":"abcdef123456")"));
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("firstIn")), QStringLiteral("1"));
        QVERIFY(!UserDefaults::standard().setString(QStringLiteral("username"), QStringLiteral("abcdef654321")));
        QCOMPARE(contentOf(path), QByteArray(R"({"username":"abcdef123456")"));
        QVERIFY(harness->waitForAlert());
        QCOMPARE(harness->alert()->message(),
                 QStringLiteral("登录和设置文件“%1”无法读取，也无法移到一旁：本次运行的登录和设置不会保存。").arg(path));
    }

    // What is not a regular file in the avatar's place is no avatar, and reading it never
    // waits (a FIFO would wait for a writer for ever); a new avatar takes its place.
    void avatarIsReadOnlyFromARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << QStringLiteral("fifo");
        QTest::newRow("FIFO fed a picture") << QStringLiteral("fed fifo");
        QTest::newRow("link to a picture") << QStringLiteral("link");
    }
    void avatarIsReadOnlyFromARegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir outside;
        const QString path = HeadImageFile::path();
        QFile::remove(path);
        FdCloser writer;
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("fed fifo")) {
            QImage fed(8, 8, QImage::Format_RGB32);
            fed.fill(Qt::green);
            QByteArray png;
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly) && fed.save(&buffer, "PNG"));
            writer.fd = fedFifo(path, png);
            QVERIFY(writer.fd >= 0);
        } else {
            QImage elsewhere(8, 8, QImage::Format_RGB32);
            elsewhere.fill(Qt::green);
            QVERIFY(elsewhere.save(outside.filePath(QStringLiteral("elsewhere.png"))));
            QVERIFY(QFile::link(outside.filePath(QStringLiteral("elsewhere.png")), path));
        }
        QImage read(1, 1, QImage::Format_RGB32);
        QVERIFY(runsWithoutWaitingOn(path, [&] { read = HeadImageFile::read(); }));
        QVERIFY(read.isNull());

        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(HeadImageFile::write(picture));
        QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
        QCOMPARE(HeadImageFile::read().pixelColor(0, 0), QColor(Qt::red));
    }

    // A link in place of a folder the application makes in its data folder is never followed:
    // nothing is written where it points and no mode there is changed. The link stays, and
    // what would go in that folder is not kept (the URL cache is off, the avatar is not
    // stored) while the rest runs. The data folder itself is the person's choice and may be a
    // link.
    void linksInPlaceOfFoldersAreNotFollowed_data()
    {
        QTest::addColumn<QString>("place");   // inside the data folder; empty: the data folder
        QTest::newRow("Caches") << QStringLiteral("Caches");
        QTest::newRow("Caches/http") << QStringLiteral("Caches/http");
        QTest::newRow("the cache's data") << QStringLiteral("Caches/http/data8");
        QTest::newRow("a cache bucket") << QStringLiteral("Caches/http/data8/a");
        QTest::newRow("the cache's answers being written") << QStringLiteral("Caches/http/prepared");
        QTest::newRow("Documents") << QStringLiteral("Documents");
        QTest::newRow("Documents/ImageFile") << QStringLiteral("Documents/ImageFile");
        QTest::newRow("the data folder") << QString();
    }
    void linksInPlaceOfFoldersAreNotFollowed()
    {
        QFETCH(QString, place);
        const mode_t previous = ::umask(0022);
        const auto restore = qScopeGuard([previous] { ::umask(previous); });
        QTemporaryDir outsideDir;
        const QString outside = outsideDir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(outside));
        {
            QFile file(outside + QStringLiteral("/kept"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not the application's");
        }
        QVERIFY(QFile::setPermissions(outside, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                   | QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QStringList before = snapshotOf(outside);

        const QString data = harness->dataDir() + QStringLiteral("/linked");
        const QString link = place.isEmpty() ? data : data + QLatin1Char('/') + place;
        QVERIFY(QDir().mkpath(QFileInfo(link).path()));
        QVERIFY(QFile::link(outside, link));
        AppPaths::setDataDir(data);
        UserDefaults::standard().reload();
        UserDefaults::standard().setString(QStringLiteral("firstIn"), QStringLiteral("1"));
        HttpRequest::resetNetwork();
        harness->server().respond(QStringLiteral("get_car_brand"), ScriptedResponse::ok(R"([{"brand_id":1}])"));
        QJsonValue reply;
        HttpRequest::get(harness->server().baseUrl() + QStringLiteral("/index.php/App/Api/get_car_brand.html"), nullptr,
                         {}, [&](const QJsonValue &value) { reply = value; }, ReplyTip::silent());
        QVERIFY(AppHarness::waitFor([&] { return reply.isObject(); }));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const bool avatarStored = HeadImageFile::write(picture);

        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(link).symLinkTarget(), outside);
        if (place.isEmpty()) {
            // Everything is kept there.
            QVERIFY(avatarStored);
            QVERIFY(QFileInfo(outside + QStringLiteral("/UserDefaults.json")).isFile());
            QVERIFY(HttpRequest::network()->cache());
            return;
        }
        QCOMPARE(snapshotOf(outside), before);
        QCOMPARE(avatarStored, !place.startsWith(QLatin1String("Documents")));
        QCOMPARE(HttpRequest::network()->cache() != nullptr, !place.startsWith(QLatin1String("Caches")));
        QCOMPARE(UserDefaults::standard().stringForKey(QStringLiteral("firstIn")), QStringLiteral("1"));
    }

    // What a link inside the URL cache leads to keeps its modes when the cache closes its
    // tree to others (after each answer it keeps), be it a folder or a file; nor is a file
    // closed through a link to it.
    void linksInsideTheCacheAreLeftAlone_data()
    {
        QTest::addColumn<QString>("leadsTo");   // what the link leads to
        QTest::addColumn<bool>("byTheCache");   // the cache closes its tree; else the file alone
        QTest::newRow("a folder, in the cache") << QStringLiteral("folder") << true;
        QTest::newRow("a file, in the cache") << QStringLiteral("file") << true;
        QTest::newRow("a file, closed alone") << QStringLiteral("file") << false;
    }
    void linksInsideTheCacheAreLeftAlone()
    {
        QFETCH(QString, leadsTo);
        QFETCH(bool, byTheCache);
        const mode_t previous = ::umask(0022);
        const auto restore = qScopeGuard([previous] { ::umask(previous); });
        QTemporaryDir outsideDir;
        const QString outside = outsideDir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(outside + QStringLiteral("/inner")));
        for (const QString &name : {QStringLiteral("/kept"), QStringLiteral("/inner/kept")}) {
            QFile file(outside + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not the application's");
        }
        const QStringList before = snapshotOf(outside);

        HttpRequest::resetNetwork();
        HttpRequest::network();
        const QString link = AppPaths::cacheDir() + QStringLiteral("/http/data8/a/stray");
        QVERIFY(QFile::link(leadsTo == QLatin1String("folder") ? outside : outside + QStringLiteral("/kept"), link));
        if (byTheCache) {
            harness->server().respond(QStringLiteral("get_car_brand"), ScriptedResponse::ok(R"([{"brand_id":1}])"));
            QJsonValue reply;
            HttpRequest::get(harness->server().baseUrl() + QStringLiteral("/index.php/App/Api/get_car_brand.html"),
                             nullptr, {}, [&](const QJsonValue &value) { reply = value; }, ReplyTip::silent());
            QVERIFY(AppHarness::waitFor([&] { return reply.isObject(); }));
        } else {
            AppPaths::makeFilePrivate(link);
        }
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(snapshotOf(outside), before);
    }

    // A change that could not be written (a full disk) is written when it is made again, even
    // though the store already holds it: a second login with the same token is stored, or
    // says it is not, instead of looking kept.
    void userDefaultsWriteAgainWhatWasNotWritten_data()
    {
        QTest::addColumn<QString>("value");   // null: remove the key
        QTest::newRow("the same value set again") << QStringLiteral("abcdef1234567890");
        QTest::newRow("the same key removed again") << QString();
    }
    void userDefaultsWriteAgainWhatWasNotWritten()
    {
        QFETCH(QString, value);
        UserDefaults &defaults = UserDefaults::standard();
        const QString key = QStringLiteral("username");
        defaults.setString(key, QStringLiteral(" "));
        const auto change = [&] { return value.isNull() ? defaults.remove(key) : defaults.setString(key, value); };
        {
            FileSizeLimit full{0};
            QVERIFY(full.holds());
            QVERIFY(!change());
            // Still not written, and still said so.
            QVERIFY(!change());
        }
        QVERIFY(change());
        defaults.reload();
        QCOMPARE(defaults.stringForKey(key), value);
    }

    // Setting what a key already holds leaves the file alone; a change or a removal writes it.
    void userDefaultsWriteOnlyChanges_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");   // null: remove the key
        QTest::addColumn<bool>("written");
        QTest::newRow("same value") << QStringLiteral("firstIn") << QStringLiteral("1") << false;
        QTest::newRow("new value") << QStringLiteral("firstIn") << QStringLiteral("2") << true;
        QTest::newRow("new key") << QStringLiteral("UUID") << QStringLiteral("1") << true;
        QTest::newRow("removing a key") << QStringLiteral("firstIn") << QString() << true;
        QTest::newRow("removing a missing key") << QStringLiteral("UUID") << QString() << false;
    }
    void userDefaultsWriteOnlyChanges()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, written);
        UserDefaults &defaults = UserDefaults::standard();
        defaults.setString(QStringLiteral("firstIn"), QStringLiteral("1"));
        const auto stored = [&] {
            QFile file(defaults.filePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // A mark in the file that only a rewrite would drop.
        QFile file(defaults.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write("\n");
        file.close();
        const QByteArray before = stored();

        if (value.isNull())
            defaults.remove(key);
        else
            defaults.setString(key, value);

        QCOMPARE(stored() != before, written);
        defaults.reload();
        QCOMPARE(defaults.stringForKey(key), value);
    }

    // Bundled pictures are made at the size they are drawn, not at their file's size.
    void picturesAreMadeAtTheirDrawnSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("keepAspect");
        QTest::addColumn<QSize>("made");
        QTest::newRow("service card fitted into its button") << QStringLiteral("care@2x") << QSize(175, 65) << true
                                                              << QSize(170, 65);
        QTest::newRow("service card stretched") << QStringLiteral("care@2x") << QSize(175, 65) << false << QSize(175, 65);
        QTest::newRow("three-times picture") << QStringLiteral("推荐@3x") << QSize(19, 19) << false << QSize(19, 19);
        QTest::newRow("larger than the file") << QStringLiteral("AppIcon") << QSize(200, 200) << true << QSize(200, 200);
        QTest::newRow("unknown name") << QStringLiteral("nothing") << QSize(20, 20) << false << QSize();
        QTest::newRow("empty size") << QStringLiteral("AppIcon") << QSize(0, 20) << false << QSize();
    }
    void picturesAreMadeAtTheirDrawnSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, keepAspect);
        QFETCH(QSize, made);
        const Qt::AspectRatioMode mode = keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
        const QPixmap picture = Image::named(name, size, mode);
        if (!made.isValid()) {
            QVERIFY(picture.isNull());
            return;
        }
        const qreal ratio = qApp->devicePixelRatio();
        QCOMPARE(picture.deviceIndependentSize().toSize(), made);
        QCOMPARE(picture.size(), (QSizeF(made) * ratio).toSize());
        // Drawn, not blank: the middle row is not all one colour.
        const QImage image = picture.toImage();
        QSet<QRgb> colours;
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, image.height() / 2));
        QVERIFY(colours.size() > 1);
        // Asked again, the same picture comes from the cache.
        QCOMPARE(Image::named(name, size, mode).cacheKey(), picture.cacheKey());
    }

    // The bitmaps made ahead of time for the first screen still show their vector pictures
    // (a picture changed without running resources/tools/velmora-prerender is caught here),
    // and a look-up at such a size gets the bitmap.
    void madeAheadBitmapsMatchTheirPictures()
    {
        const QStringList files = QDir(QStringLiteral(":/drawn")).entryList(QDir::Files);
        QVERIFY(files.size() >= 10);
        static const QRegularExpression pattern(QStringLiteral("^(.+?)(?:_(\\d+)x(\\d+))?\\.argb$"));
        for (const QString &file : files) {
            const QRegularExpressionMatch match = pattern.match(file);
            QVERIFY2(match.hasMatch(), qPrintable(file));
            const QString name = match.captured(1);
            const QSize pixels = match.captured(2).isEmpty()
                                     ? QSize()
                                     : QSize(match.captured(2).toInt(), match.captured(3).toInt());
            QCOMPARE(Image::madeAheadPath(name, pixels), QStringLiteral(":/drawn/") + file);
            const QImage made = Image::madeAhead(QStringLiteral(":/drawn/") + file).convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!made.isNull(), qPrintable(file));
            const QImage drawn = Image::drawFromFile(name, pixels).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(made.size(), drawn.size());
            qint64 difference = 0;
            for (int y = 0; y < made.height(); ++y) {
                for (int x = 0; x < made.width(); ++x) {
                    const QRgb a = made.pixel(x, y);
                    const QRgb b = drawn.pixel(x, y);
                    difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b))
                                  + qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
                }
            }
            // Allows for rounding in another build of the drawing code, not for another picture.
            QVERIFY2(difference <= qint64(made.width()) * made.height(), qPrintable(file));
            if (!pixels.isEmpty() && qApp->devicePixelRatio() == 1.0)
                QCOMPARE(Image::named(name, pixels).toImage().convertToFormat(QImage::Format_ARGB32), made);
        }
        QVERIFY(Image::madeAheadPath(QStringLiteral("care@2x"), QSize(17, 6)).isEmpty());
    }

    // A made-ahead bitmap's bytes give back the very pixels they were made from, and bytes
    // that are cut short, padded, mislabelled or that claim an absurd size give no picture.
    void bitmapBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QImage picture(5, 3, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qPremultiply(qRgba(40 * x, 80 * y, 7, 60 + 30 * x)));
        const QByteArray good = Image::bitmapBytes(picture);
        QTest::newRow("as made") << good << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("header only") << good.left(12) << false;
        QTest::newRow("one byte short") << good.chopped(1) << false;
        QTest::newRow("one byte over") << good + 'x' << false;
        QByteArray label = good;
        label[0] = 'P';
        QTest::newRow("other label") << label << false;
        QByteArray huge = good;
        huge[7] = char(0x7f);   // a width of about two billion pixels
        QTest::newRow("huge width") << huge << false;
        QByteArray zero = good;
        zero[8] = 0;
        QTest::newRow("no height") << zero << false;
        QTest::newRow("a PNG") << [] {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImage square(4, 4, QImage::Format_ARGB32);
            square.fill(Qt::red);
            square.save(&buffer, "PNG");
            return png;
        }() << false;
    }

    void bitmapBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        const QImage image = Image::fromBitmapBytes(bytes);
        QCOMPARE(!image.isNull(), valid);
        if (!valid)
            return;
        QCOMPARE(image.size(), QSize(5, 3));
        QCOMPARE(image.pixel(4, 2), qPremultiply(qRgba(160, 160, 7, 180)));
        QCOMPARE(Image::bitmapBytes(image), bytes);
    }

    // The size of a bundled picture is read from its file's own width and height, as the
    // image reader gives it, also for names whose resource has no extension.
    void pictureSizesAreTheReadersSizes()
    {
        const QStringList names = QDir(QStringLiteral(":/images")).entryList(QDir::Files);
        QVERIFY(names.size() >= 10);
        for (const QString &name : names) {
            const QString path = QStringLiteral(":/images/") + name;
            const QSize size = Image::size(name);
            QVERIFY2(!size.isEmpty(), qPrintable(name));
            const int scale = name.contains(QLatin1String("@3x")) ? 3 : name.contains(QLatin1String("@2x")) ? 2 : 1;
            QCOMPARE(size, QImageReader(path).size() / scale);
        }
    }

    void firstFrameWorkRunsAfterThePaint()
    {
        class PaintLog : public QWidget
        {
        public:
            QStringList *log = nullptr;
        protected:
            void paintEvent(QPaintEvent *) override { log->append(QStringLiteral("paint")); }
        };
        QStringList log;
        QWidget window;
        window.resize(100, 100);
        auto *inside = new PaintLog;
        inside->log = &log;
        inside->setParent(&window);
        inside->resize(50, 50);
        QObject context;
        FirstFrame::after(&window, &context, [&] { log.append(QStringLiteral("work")); });
        auto *gone = new QObject;
        FirstFrame::after(&window, gone, [&] { log.append(QStringLiteral("work of a context gone")); });
        delete gone;
        QVERIFY(log.isEmpty());
        window.show();
        QTRY_VERIFY(log.contains(QStringLiteral("work")));
        QCOMPARE(log.first(), QStringLiteral("paint"));
        // Once only, however often the window paints again.
        inside->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(log.count(QStringLiteral("work")), 1);
        QVERIFY(!log.contains(QStringLiteral("work of a context gone")));
    }

    void observersGoWithTheirOwner()
    {
        int calls = 0;
        auto *owner = new QObject;
        NotificationCenter::defaultCenter().addObserver(owner, QStringLiteral("n"), [&](const QVariant &) { ++calls; });
        NotificationCenter::defaultCenter().post(QStringLiteral("n"));
        NotificationCenter::defaultCenter().post(QStringLiteral("other"));
        QCOMPARE(calls, 1);
        delete owner;
        NotificationCenter::defaultCenter().post(QStringLiteral("n"));
        QCOMPARE(calls, 1);
        QCOMPARE(NotificationCenter::defaultCenter().observerCount(QStringLiteral("n")), 0);
    }

    void alertsNeverBlockAndRunTheTappedAction()
    {
        Window window;
        window.makeKeyAndVisible();
        QString chosen;
        AlertController *alert = AlertController::alert(QString(), QStringLiteral("设为默认车辆"));
        alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel,
                         [&] { chosen = QStringLiteral("取消"); });
        alert->addAction(QStringLiteral("确定"), AlertController::ActionStyle::Default,
                         [&] { chosen = QStringLiteral("确定"); });
        alert->present(&window);
        QCOMPARE(AlertController::top(), alert);
        QCOMPARE(alert->actionTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
        QTest::mouseClick(alert->findChild<QPushButton *>(QStringLiteral("alertAction1")), Qt::LeftButton);
        QCOMPARE(chosen, QStringLiteral("确定"));
        QVERIFY(!AlertController::top());
    }

    // The footer asks for a page when the list is pulled past its end and when it is tapped,
    // and ends its refreshing state when the screen says so (the screens do at once).
    void footerAsksWhenPulledOrTapped()
    {
        TableView list;
        list.resize(200, 100);
        auto *rows = new QStandardItemModel(&list);
        for (int i = 0; i < 30; ++i)
            rows->appendRow(new QStandardItem(QString::number(i)));
        list.setModel(rows);
        auto *footer = new RefreshFooter(&list);
        list.setTableFooterView(footer);
        list.show();
        int asked = 0;
        connect(footer, &RefreshFooter::refreshRequested, footer, [&] {
            ++asked;
            footer->endRefreshing();
        });
        emit list.pulledPastEnd();
        QCOMPARE(asked, 1);
        QVERIFY(!footer->isRefreshing());
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        QTest::mouseClick(footer->findChild<QPushButton *>(), Qt::LeftButton);
        QCOMPARE(asked, 2);
        // Not ended: a second pull asks nothing more.
        disconnect(footer, &RefreshFooter::refreshRequested, footer, nullptr);
        connect(footer, &RefreshFooter::refreshRequested, footer, [&] { ++asked; });
        emit list.pulledPastEnd();
        emit list.pulledPastEnd();
        QCOMPARE(asked, 3);
        QCOMPARE(footer->findChild<QPushButton *>()->text(), QStringLiteral("正在加载..."));
    }

    void telephoneUrlsCarryOnlyDialableCharacters_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "4008001234" << "tel:4008001234";
        QTest::newRow("grouped") << " 0531-8888 8888 " << "tel:053188888888";
        QTest::newRow("international") << "+86 138 0000 0000" << "tel:+8613800000000";
        QTest::newRow("hostile") << "110/../#x?y=z&w" << "tel:110";
        QTest::newRow("no digits") << "暂无" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("plus only") << "+" << "";
        QTest::newRow("plus before a word") << "+x 110" << "tel:110";
        QTest::newRow("full-width digits and brackets") << "（０５３１）８８８８６６６６" << "tel:053188886666";
        QTest::newRow("an international mobile") << "+86 139 1234 5678/0531-88886666" << "tel:+8613912345678";
        // Two numbers dial the first; the groups of one number stay one number.
        QTest::newRow("two numbers, a space") << "88886666 13912345678" << "tel:88886666";
        QTest::newRow("two numbers, dashes and a space") << "400-865-7766 13800000000" << "tel:4008657766";
        QTest::newRow("two local numbers") << "88886666  88887777" << "tel:88886666";
        QTest::newRow("second number grouped") << "88886666 139-1234-5678" << "tel:88886666";
        QTest::newRow("fixed line in groups") << "0531 8888 6666" << "tel:053188886666";
        QTest::newRow("mobile in groups") << "139 1234 5678" << "tel:13912345678";
        QTest::newRow("area code apart") << "0531 88886666" << "tel:053188886666";
        QTest::newRow("two numbers, a slash") << "0531-88886666/13912345678" << "tel:053188886666";
        QTest::newRow("two numbers, 、") << "88886666、13912345678" << "tel:88886666";
        QTest::newRow("two numbers, ，") << "010-61234567，010-61234568" << "tel:01061234567";
        QTest::newRow("an extension") << "0531-88886666转801" << "tel:053188886666";
        QTest::newRow("an extension after a dash") << "88886666-801" << "tel:88886666";
        QTest::newRow("a 7-digit number, then a mobile") << "6123456 13912345678" << "tel:6123456";
        // A number written in groups ends where it is as long as its kind allows, however
        // the next one is grouped.
        QTest::newRow("400 number in groups, then a mobile") << "400 865 7766 138 0000 0000" << "tel:4008657766";
        QTest::newRow("local number in groups, then a mobile") << "8888 6666 139 1234 5678" << "tel:88886666";
        QTest::newRow("mobile in groups, then a mobile") << "139 1234 5678 138 0000 0000" << "tel:13912345678";
        QTest::newRow("3-digit area code in groups") << "010 8888 6666" << "tel:01088886666";
        QTest::newRow("4-digit area code, seven digits after it") << "0913 888 6666 139 1234 5678"
                                                                   << "tel:09138886666";
        // A digit more than its kind has is not part of it; a four-digit area code takes a
        // twelfth, and its number is not cut at eleven.
        QTest::newRow("400 number: ten digits") << "400 865 7766 8" << "tel:4008657766";
        QTest::newRow("mobile: eleven digits") << "139 1234 5678 8" << "tel:13912345678";
        QTest::newRow("local number: eight digits") << "8888 6666 8" << "tel:88886666";
        QTest::newRow("3-digit area code: eleven digits") << "010 8888 6666 8" << "tel:01088886666";
        QTest::newRow("4-digit area code: twelve digits") << "0531 8888 666 6" << "tel:053188886666";
        QTest::newRow("international fixed line in groups") << "+86 531 8888 6666 139 1234 5678"
                                                             << "tel:+8653188886666";
        QTest::newRow("international, 2-digit area code") << "+86 10 8888 6666 8" << "tel:+861088886666";
    }

    void telephoneUrlsCarryOnlyDialableCharacters()
    {
        QFETCH(QString, number);
        QFETCH(QString, url);
        QCOMPARE(UrlOpener::telephoneUrl(number).toString(), url);
    }

    void urlsOpenOnlyInAppsThatAreThere()
    {
        harness->setConfig(QStringLiteral("apps/schemes"), QStringLiteral("weixin, BaiduMap"));
        harness->launch();
        UrlOpener &opener = UrlOpener::shared();
        QVERIFY(opener.canOpenURL(QUrl(QStringLiteral("tel:110"))));
        QVERIFY(opener.canOpenURL(QUrl(QStringLiteral("baidumap://map/direction?mode=driving"))));
        QVERIFY(!opener.canOpenURL(QUrl(QStringLiteral("iosamap://path"))));
        QVERIFY(!opener.canOpenURL(QUrl(QStringLiteral("no scheme"))));
        QVERIFY(opener.openURL(QUrl(QStringLiteral("tel:110"))));
        QVERIFY(!opener.openURL(QUrl(QStringLiteral("iosamap://path"))));
        QCOMPARE(opener.openedUrls(), QList<QUrl>{QUrl(QStringLiteral("tel:110"))});
    }

    // A link nothing takes is told on a later turn, to a caller that is still there: when the
    // scheme has no app, or when the desktop has no handler for it.
    void linksNothingTakesAreTold()
    {
        harness->launch();
        UrlOpener &opener = UrlOpener::shared();
        int told = 0;
        QObject context;
        QVERIFY(opener.openURL(QUrl(QStringLiteral("tel:110")), &context, [&] { ++told; }));
        QVERIFY(!opener.openURL(QUrl(QStringLiteral("iosamap://path")), &context, [&] { ++told; }));
        QCOMPARE(told, 0);
        QTRY_COMPARE(told, 1);

        AppHarness::desktopTakesLinks(false);
        QVERIFY(opener.openURL(QUrl(QStringLiteral("tel:110")), &context, [&] { ++told; }));
        QCOMPARE(told, 1);
        QTRY_COMPARE(told, 2);
        {
            QObject gone;
            opener.openURL(QUrl(QStringLiteral("tel:120")), &gone, [&] { ++told; });
        }
        QTest::qWait(20);
        QCOMPARE(told, 2);
    }

    void timerPausesAndResumes()
    {
        int ticks = 0;
        RepeatingTimer timer(1000, [&] { ++ticks; });
        timer.pause();
        QVERIFY(timer.isPaused());
        timer.resumeNow();
        QVERIFY(!timer.isPaused());
        // Resuming "in the distant past" fires on the next turn of the event loop.
        QTRY_COMPARE(ticks, 1);
        timer.fire();
        QCOMPARE(ticks, 2);
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
