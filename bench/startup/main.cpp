// Start-up benchmark: the time from starting a process to the first painted frame of the
// application's tab bar, against the same for a bare Qt window, measured in the same run.
// Prints both medians and their ratio (application / bare window).
//
//   bench_startup [--runs N]
//
// Each run starts this program twice as a child: once as the application (a later start,
// so the tab bar shows at once, with the servers pointed at a closed port so no request
// waits), once as a bare window. A child prints "painted" when its first frame is painted.

#include "app/AppScreens.h"
#include "app/VelmoraApplication.h"
#include "platform/TabBarController.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {
// Reports the first paint of one widget and ends the child.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            std::printf("painted\n");
            std::fflush(stdout);
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
            watched->removeEventFilter(this);
        }
        return false;
    }
};

int runApplication(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("velmora.ini"));
    {
        QSettings settings(config, QSettings::IniFormat);
        settings.setValue(QStringLiteral("server/main"), QStringLiteral("http://127.0.0.1:1"));
        settings.setValue(QStringLiteral("server/app"), QStringLiteral("http://127.0.0.1:1"));
    }
    VelmoraApplication::configure(config, dir.filePath(QStringLiteral("data")));
    UserDefaults::standard().setString(QStringLiteral("firstIn"), QStringLiteral("1"));
    UserDefaults::standard().setString(QStringLiteral("UUID"), QStringLiteral("BENCH"));
    VelmoraApplication::loadTranslations();
    VelmoraApplication::applyFont();
    VelmoraApplication::applyTheme();
    AppScreens::registerAll();
    AppDelegate delegate;
    delegate.didFinishLaunching();
    FirstPaint watcher;
    auto *tabs = qobject_cast<TabBarController *>(delegate.window()->rootViewController());
    if (!tabs)
        return 2;
    tabs->tabBar()->installEventFilter(&watcher);
    return app.exec();
}

int runBareWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(Window::Width, Window::Height);
    auto *label = new QLabel(QStringLiteral("首页"), &window);
    label->move(20, 20);
    FirstPaint watcher;
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}

// Milliseconds from starting the child to its "painted" line, or -1.
double timeChild(const QString &program, const QString &mode)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    child.start(program, {QStringLiteral("--child"), mode});
    QByteArray output;
    while (!output.contains("painted")) {
        if (!child.waitForReadyRead(30000))
            return -1;
        output += child.readAllStandardOutput();
    }
    const double elapsed = timer.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return QByteArray(argv[2]) == "app" ? runApplication(argc, argv) : runBareWindow(argc, argv);

    QCoreApplication app(argc, argv);
    int runs = 7;
    const QStringList arguments = app.arguments();
    const int at = int(arguments.indexOf(QStringLiteral("--runs")));
    if (at >= 0 && at + 1 < arguments.size())
        runs = qMax(1, arguments.at(at + 1).toInt());

    std::vector<double> appTimes;
    std::vector<double> bareTimes;
    for (int i = 0; i < runs; ++i) {
        const double bare = timeChild(app.applicationFilePath(), QStringLiteral("bare"));
        const double application = timeChild(app.applicationFilePath(), QStringLiteral("app"));
        if (bare < 0 || application < 0) {
            std::fprintf(stderr, "a child did not paint\n");
            return 1;
        }
        bareTimes.push_back(bare);
        appTimes.push_back(application);
    }
    const double bare = median(bareTimes);
    const double application = median(appTimes);
    std::printf("bare Qt window: %.1f ms (median of %d)\n", bare, runs);
    std::printf("velmora tab bar: %.1f ms (median of %d)\n", application, runs);
    std::printf("ratio: %.2f (aim: at most 1.2)\n", application / bare);
    return 0;
}
