#include "VelmoraApplication.h"

#include "AppScreens.h"
#include "ReceivedUrls.h"

#include "platform/AppPaths.h"
#include "platform/Configuration.h"
#include "platform/FocusRingStyle.h"
#include "platform/ImageLoader.h"
#include "platform/QuitSignals.h"
#include "platform/SingleInstance.h"
#include "platform/StorageNotice.h"
#include "platform/Theme.h"
#include "platform/WebEngine.h"
#include "platform/UserDefaults.h"
#include "shell/AppDelegate.h"
#include "shell/HttpRequest.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {
// Tells the person when the data folder cannot be used, or is not used, and why.
void tellDataFolderState(AppPaths::DataDirState state, const QString &folder)
{
    struct Reason
    {
        const char *console;   // after "the data folder <path>"
        const char *window;    // after "数据文件夹“<path>”"
    };
    Reason reason{};
    switch (state) {
    case AppPaths::DataDirState::Usable:
        return;
    case AppPaths::DataDirState::NotAFolder:
        reason = {"is no folder and none can be made there; nothing is kept on disk this run",
                  "不存在或不是文件夹，也无法建立：本次运行的登录和设置不会保存。"};
        break;
    case AppPaths::DataDirState::ReadOnly:
        reason = {"cannot be written; nothing is kept on disk this run", "无法写入：本次运行的登录和设置不会保存。"};
        break;
    case AppPaths::DataDirState::OpenToOthers:
        reason = {"is not used: other users may write into it; it is left as it is and nothing is kept on disk "
                  "this run",
                  "其他用户也可以写入，为安全起见不使用它：本次运行不在这台电脑上保存任何内容。"};
        break;
    case AppPaths::DataDirState::OthersOwn:
        reason = {"is not used: it belongs to another user; it is left as it is and nothing is kept on disk "
                  "this run",
                  "属于其他用户，为安全起见不使用它：本次运行不在这台电脑上保存任何内容。"};
        break;
    case AppPaths::DataDirState::LockRefused:
        reason = {"is not used: its lock file velmora.lock is another user's or no file; it is left as it is and "
                  "nothing is kept on disk this run",
                  "中的锁文件“velmora.lock”属于其他用户或不是文件，为安全起见不使用这个文件夹：本次运行不在这台电脑上保存任何内容。"};
        break;
    }
    StorageNotice::tell(StorageNotice::Kind::DataFolder,
                        QStringLiteral("the data folder %1 ").arg(folder) + QLatin1String(reason.console),
                        QStringLiteral("数据文件夹“%1”").arg(folder) + QString::fromUtf8(reason.window));
}
} // namespace

void VelmoraApplication::configure(const QString &configPath, const QString &dataDir)
{
    if (!dataDir.isEmpty())
        AppPaths::setDataDir(dataDir);
    tellDataFolderState(AppPaths::dataDirState(), AppPaths::dataDir());
    Configuration::shared().load(configPath);
    UserDefaults::standard().reload();
    HttpRequest::resetNetwork();
}

QString VelmoraApplication::instanceSocketPath()
{
    return AppPaths::dataDir() + QStringLiteral("/velmora.sock");
}

QString VelmoraApplication::instanceLockPath()
{
    return AppPaths::dataDir() + QStringLiteral("/velmora.lock");
}

VelmoraApplication::Claim VelmoraApplication::claimDataFolder(const QStringList &urls)
{
    // In a folder that is not read (others may write into it) a socket or a lock could be
    // anyone's: there is none, and every start opens its own window, keeping nothing there.
    if (!AppPaths::dataDirIsRead())
        return {};
    Claim claim;
    claim.instance = std::make_unique<SingleInstance>(instanceSocketPath(), instanceLockPath());
    switch (claim.instance->start(urls)) {
    case SingleInstance::Start::Runs:
        if (!claim.instance->listening())
            std::fprintf(stderr, "velmora: cannot listen on %s; a later start cannot hand its links over\n",
                         qPrintable(instanceSocketPath()));
        return claim;
    case SingleInstance::Start::Unlocked:
        if (!claim.instance->listening())
            std::fprintf(stderr, "velmora: cannot listen on %s; a later start opens a second window\n",
                         qPrintable(instanceSocketPath()));
        return claim;
    case SingleInstance::Start::LockRefused:
        AppPaths::refuseDataDir();
        break;
    case SingleInstance::Start::HandedOver:
        claim.endStatus = 0;
        break;
    case SingleInstance::Start::NotHandedOver:
        std::fprintf(stderr, "velmora: %s; this start ends\n", qPrintable(claim.instance->failure()));
        claim.endStatus = 1;
        break;
    }
    claim.instance.reset();
    return claim;
}

void VelmoraApplication::applyFont()
{
    const QString family = QStringLiteral("WenQuanYi Micro Hei");
    if (QFontDatabase::families().contains(family)) {
        QFont font(family);
        font.setPixelSize(14);
        QApplication::setFont(font);
    }
}

void VelmoraApplication::applyTheme()
{
    FocusRingStyle::install();
    // What the platform marks in its own colour (the keyboard's focus on a row or a tab, a
    // selection) takes the application's green instead of the desktop's blue.
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Highlight, Theme::color(Theme::Brand));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);
    qApp->setStyleSheet(Theme::styleSheet());
}

void VelmoraApplication::loadTranslations()
{
    // Qt's own texts (the buttons and labels of its dialogs) in Chinese, as the application's
    // are. Once: a translator installed stays for the application's life.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &catalogue : {QStringLiteral("qtbase_zh_CN"), QStringLiteral("qtmultimedia_zh_CN")}) {
        auto *translator = new QTranslator(qApp);
        if (translator->load(catalogue, folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

int VelmoraApplication::run(int argc, char **argv)
{
    // A write past a file-size limit fails (EFBIG) like one on a full disk, which the
    // application's files are made to survive, instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    WebEngine::prepare();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmora"));
    QApplication::setOrganizationName(QStringLiteral("velmora"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Velmora car care"));
    parser.addHelpOption();
    const QCommandLineOption configOption(QStringLiteral("config"), QStringLiteral("Settings file (INI)."),
                                          QStringLiteral("file"));
    const QCommandLineOption dataOption(QStringLiteral("data-dir"), QStringLiteral("Data folder."),
                                        QStringLiteral("dir"));
    parser.addOption(configOption);
    parser.addOption(dataOption);
    parser.addPositionalArgument(QStringLiteral("url"), QStringLiteral("URLs returned by other apps."));
    parser.process(app);

    const QString configPath = parser.isSet(configOption) ? parser.value(configOption) : Configuration::defaultPath();
    const QString dataDir = parser.isSet(dataOption) ? parser.value(dataOption)
                                                     : qEnvironmentVariable("VELMORA_DATA_DIR");
    if (!QFileInfo::exists(configPath))
        std::fprintf(stderr, "velmora: no settings file at %s; using the built-in addresses\n",
                     qPrintable(configPath));

    // One application per data folder: the start that takes the folder's lock runs, before it
    // reads or writes anything there; any other hands its URLs to it and ends.
    if (!dataDir.isEmpty())
        AppPaths::setDataDir(dataDir);
    const Claim claim = claimDataFolder(parser.positionalArguments());
    if (claim.endStatus)
        return *claim.endStatus;
    configure(configPath, QString());

    QuitSignals quitSignals;
    loadTranslations();

    applyFont();
    applyTheme();
    AppScreens::registerAll();

    AppDelegate delegate;
    delegate.didFinishLaunching();
    ReceivedUrls received(&delegate);
    received.open(parser.positionalArguments());
    if (claim.instance)
        received.follow(claim.instance.get());
    const int status = app.exec();
    // Requests and picture downloads still out end here, while the screens waiting for them
    // and the application they belong to still exist.
    HttpRequest::resetNetwork();
    ImageLoader::shared().reset();
    return status;
}
