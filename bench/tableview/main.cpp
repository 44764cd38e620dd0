// List benchmark: the platform's TableView showing N home-shop rows whose logos come from a
// local HTTP server, against a plain QListView of N text rows, measured in the same run; and
// the maintenance shop list screen itself, its 1,000 shops in one reply of the local server,
// against a plain QListView filled with the shop names from that same reply.
//
//   bench_tableview [--runs N]
//
// For 1,000 and 10,000 rows, each list runs in a child process of its own, so that its memory
// is its own: the child builds the rows' data, shows the empty list's window (making a window
// is not the list's work, and both lists need one), then measures
//   - time to show: model set, rows laid out and the first frame painted;
//   - slowest scroll frame: the longest of 300 steps of 40 pixels, each a scroll and a
//     synchronous repaint (pictures that arrive are taken in between, untimed);
//   - memory added: resident memory after showing and scrolling, less before the list.
// For the two screens fed by a reply, time to show runs from opening the screen until its
// 1,000 rows are painted, the request and its reply included; both make the first request of
// their process.
// Prints the medians and the ratios: table / plain, and screen / plain screen for time to
// show, and the memory of 10,000 table rows / 1,000 table rows. The aims (show <= 2x plain,
// every scroll frame under 8 ms, 10,000 rows <= 2x the memory of 1,000) are printed, not
// enforced. The slowest frame is a maximum over 300 frames: measure on an idle machine.

#include "platform/AppPaths.h"
#include "platform/Configuration.h"
#include "platform/ImageLoader.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shops/CareViewController.h"
#include "shops/RecommendShopCell.h"
#include "shops/RecommendShopListModel.h"
#include "support/FakeHttpServer.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Width = 375;
constexpr int Height = 667;
constexpr int ScrollFrames = 300;
constexpr int ScrollStep = 40;

struct Result
{
    double showMs = 0;
    double slowestFrameMs = 0;
    double memoryKb = 0;
};

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

enum class Window { ShownFirst, OpenedTimed };

// Fills and paints the list (a screen opens and fills itself), then scrolls it; pictures
// arriving in between are taken untimed. A bare list has its empty window shown before the
// clock starts; a screen is opened with the clock running. The list is asked for once open.
Result measure(const std::function<QAbstractItemView *()> &list, Window window, const std::function<void()> &open,
               long baseKb)
{
    Result result;
    if (window == Window::ShownFirst) {
        list()->show();
        if (!QTest::qWaitForWindowExposed(list()))
            std::fprintf(stderr, "the list's window was not shown\n");
        QCoreApplication::processEvents();
    }
    QElapsedTimer timer;
    timer.start();
    open();
    QAbstractItemView *view = list();
    view->doItemsLayout();
    view->viewport()->repaint();
    result.showMs = timer.nsecsElapsed() / 1e6;

    QScrollBar *bar = view->verticalScrollBar();
    for (int frame = 0; frame < ScrollFrames; ++frame) {
        QCoreApplication::processEvents();
        timer.restart();
        bar->setValue(bar->value() + ScrollStep);
        view->viewport()->repaint();
        result.slowestFrameMs = std::max(result.slowestFrameMs, timer.nsecsElapsed() / 1e6);
    }
    QCoreApplication::processEvents();
    result.memoryKb = double(residentKb() - baseKb);
    return result;
}

// Waits, taking events, until done() holds or 30 seconds have passed.
bool waitUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// Draws one row of the list's kind off screen, as a list of that kind drawn earlier in the
// application's life would have (the home page draws these shop rows first), so that the list
// measured does not pay for loading its fonts, glyphs and placeholder picture.
void drawOneRow(QAbstractItemDelegate *delegate, QAbstractItemModel *model)
{
    const QWidget list;
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.rect = QRect(0, 0, Width, delegate->sizeHint(option, model->index(0, 0)).height());
    QPixmap row(option.rect.size());
    QPainter painter(&row);
    delegate->paint(&painter, option, model->index(0, 0));
}

int runChild(int argc, char **argv, const QString &kind, int rows, const QString &pictureBase)
{
    QApplication app(argc, argv);
    // Fonts and glyphs loaded once for every list, so none pays for them in its first frame.
    QLabel warmUp(QStringLiteral("岚舟合作门店 0123456789 号 km 8:00-20:00"));
    warmUp.grab();
    if (kind == QLatin1String("table")) {
        RecommendShopCell cell;
        RecommendShopListModel sample;
        RecommendShopModel shop;
        shop.shop_name = QStringLiteral("岚舟合作门店 0 号");
        shop.shop_addr = QStringLiteral("北京市丰台区科技园 0 号");
        shop.distance_str = QStringLiteral("100m");
        sample.setShops({shop});
        drawOneRow(&cell, &sample);
    } else if (kind == QLatin1String("plain")) {
        QStyledItemDelegate delegate;
        QStringListModel sample({QStringLiteral("岚舟合作门店 0 号")});
        drawOneRow(&delegate, &sample);
    }
    Result result;
    if (kind == QLatin1String("table")) {
        QList<RecommendShopModel> shops;
        for (int i = 0; i < rows; ++i) {
            RecommendShopModel shop;
            shop.shop_id = QString::number(i);
            shop.shop_name = QStringLiteral("岚舟合作门店 %1 号").arg(i);
            shop.shop_addr = QStringLiteral("北京市丰台区科技园 %1 号").arg(i);
            shop.distance_str = QStringLiteral("%1m").arg(100 + i);
            shop.shop_logo = QStringLiteral("%1/logo/%2.png").arg(pictureBase).arg(i);
            shops.append(shop);
        }
        TableView view;
        view.resize(Width, Height);
        view.registerDelegate(QString(), new RecommendShopCell(&view));
        view.setUniformItemSizes(true);
        RecommendShopListModel model;
        const long base = residentKb();
        result = measure([&] { return &view; }, Window::ShownFirst, [&] { model.setShops(shops); view.setModel(&model); },
                         base);
    } else if (kind == QLatin1String("screen")) {
        QTemporaryDir data;
        AppPaths::setDataDir(data.path());
        Configuration::shared().setValue(QStringLiteral("server/main"), pictureBase);
        IsLogin::sharedManager()->cityid = QStringLiteral("1");
        CareViewController screen;
        screen.resize(Width, Height);
        const long base = residentKb();
        result = measure([&] { return screen.tableView(); }, Window::OpenedTimed, [&] {
            screen.loadViewIfNeeded();
            screen.show();
            waitUntil([&] { return screen.dataArray().size() >= rows; });
        }, base);
        if (screen.dataArray().size() < rows)
            return 1;
    } else if (kind == QLatin1String("plainscreen")) {
        // The least a list screen can do with the reply: fetch it, read the names, show them.
        QNetworkAccessManager network;
        QListView view;
        view.resize(Width, Height);
        view.setUniformItemSizes(true);
        QStringListModel model;
        view.setModel(&model);
        const long base = residentKb();
        result = measure([&] { return &view; }, Window::OpenedTimed, [&] {
            view.show();
            QNetworkReply *reply = network.get(QNetworkRequest(QUrl(pictureBase + QStringLiteral("/get_baoyang_list"))));
            waitUntil([reply] { return reply->isFinished(); });
            QStringList names;
            const QJsonArray shops = QJsonDocument::fromJson(reply->readAll())
                                         .object()
                                         .value(QStringLiteral("data"))
                                         .toObject()
                                         .value(QStringLiteral("baoyang_list"))
                                         .toArray();
            for (const QJsonValue &shop : shops)
                names << shop.toObject().value(QStringLiteral("shop_name")).toString();
            reply->deleteLater();
            model.setStringList(names);
        }, base);
    } else {
        QStringList texts;
        for (int i = 0; i < rows; ++i)
            texts << QStringLiteral("岚舟合作门店 %1 号").arg(i);
        QListView view;
        view.resize(Width, Height);
        view.setUniformItemSizes(true);
        QStringListModel model;
        const long base = residentKb();
        result = measure([&] { return &view; }, Window::ShownFirst,
                         [&] { model.setStringList(texts); view.setModel(&model); }, base);
    }
    std::printf("result %f %f %f\n", result.showMs, result.slowestFrameMs, result.memoryKb);
    std::fflush(stdout);
    return 0;
}

// A maintenance list reply with this many shops, each with its logo on the picture server.
QByteArray shopListReply(int rows, const QString &pictureBase)
{
    QJsonArray shops;
    for (int i = 0; i < rows; ++i)
        shops.append(QJsonObject{{QStringLiteral("shop_id"), QString::number(i)},
                                 {QStringLiteral("shop_name"), QStringLiteral("岚舟合作门店 %1 号").arg(i)},
                                 {QStringLiteral("shop_addr"), QStringLiteral("北京市丰台区科技园 %1 号").arg(i)},
                                 {QStringLiteral("distance_str"), QStringLiteral("%1m").arg(100 + i)},
                                 {QStringLiteral("server_time"), QString::number(i % 500)},
                                 {QStringLiteral("shop_star"), QString::number(i % 6)},
                                 {QStringLiteral("shop_logo"), QStringLiteral("%1/logo/%2.png").arg(pictureBase).arg(i)}});
    const QJsonObject data{{QStringLiteral("area_list"), QJsonArray()}, {QStringLiteral("baoyang_list"), shops}};
    return QJsonDocument(QJsonObject{{QStringLiteral("code"), 0}, {QStringLiteral("msg"), QString()},
                                     {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

// A shop logo as the server would send one: a 140 x 116 picture.
QByteArray logoPicture()
{
    QImage picture(140, 116, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 140, 116);
    gradient.setColorAt(0, QColor(56, 173, 86));
    gradient.setColorAt(1, QColor(20, 90, 160));
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

bool runOnce(const QString &program, const QString &kind, int rows, const QString &pictureBase, Result *result)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    QEventLoop loop;   // the picture server answers while the child runs
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    child.start(program, {QStringLiteral("--child"), kind, QString::number(rows), pictureBase});
    if (!child.waitForStarted(10000))
        return false;
    loop.exec();
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("result "))
            continue;
        const QList<QByteArray> values = line.split(' ');
        if (values.size() < 4)
            return false;
        *result = {values.at(1).toDouble(), values.at(2).toDouble(), values.at(3).toDouble()};
        return true;
    }
    return false;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

Result medianOf(const std::vector<Result> &runs)
{
    std::vector<double> show, frame, memory;
    for (const Result &run : runs) {
        show.push_back(run.showMs);
        frame.push_back(run.slowestFrameMs);
        memory.push_back(run.memoryKb);
    }
    return {median(show), median(frame), median(memory)};
}
} // namespace

int main(int argc, char **argv)
{
    if (argc >= 5 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv, QString::fromLatin1(argv[2]), QByteArray(argv[3]).toInt(), QString::fromLatin1(argv[4]));

    QCoreApplication app(argc, argv);
    int runs = 5;
    const QStringList arguments = app.arguments();
    const int at = int(arguments.indexOf(QStringLiteral("--runs")));
    if (at >= 0 && at + 1 < arguments.size())
        runs = qMax(1, arguments.at(at + 1).toInt());

    FakeHttpServer server;
    if (!server.listen()) {
        std::fprintf(stderr, "the picture server did not start\n");
        return 1;
    }
    ScriptedResponse logo;
    logo.body = logoPicture();
    logo.contentType = "image/png";
    server.respond(QStringLiteral("/logo/"), logo);
    server.respond(QStringLiteral("get_baoyang_list"), ScriptedResponse::json(shopListReply(1000, server.baseUrl())));

    std::printf("%-8s %-12s %12s %18s %16s\n", "rows", "list", "show (ms)", "slowest frame (ms)", "memory (KB)");
    QHash<int, Result> table;
    QHash<int, Result> plain;
    QHash<int, Result> screen;
    QHash<int, Result> plainScreen;
    for (int rows : {1000, 10000}) {
        QStringList kinds{QStringLiteral("plain"), QStringLiteral("table")};
        if (rows == 1000)
            kinds << QStringLiteral("plainscreen") << QStringLiteral("screen");
        for (const QString &kind : std::as_const(kinds)) {
            std::vector<Result> results;
            for (int i = 0; i < runs; ++i) {
                Result result;
                if (!runOnce(app.applicationFilePath(), kind, rows, server.baseUrl(), &result)) {
                    std::fprintf(stderr, "the %s list of %d rows did not report\n", qPrintable(kind), rows);
                    return 1;
                }
                results.push_back(result);
                server.clearRequests();
            }
            const Result middle = medianOf(results);
            QHash<int, Result> &results_of = kind == QLatin1String("table")         ? table
                                             : kind == QLatin1String("screen")      ? screen
                                             : kind == QLatin1String("plainscreen") ? plainScreen
                                                                                    : plain;
            results_of.insert(rows, middle);
            std::printf("%-8d %-12s %12.1f %18.2f %16.0f\n", rows, qPrintable(kind), middle.showMs,
                        middle.slowestFrameMs, middle.memoryKb);
        }
    }
    for (int rows : {1000, 10000})
        std::printf("%d rows: show %.2fx the plain list (aim: at most 2); slowest table frame %.2f ms (aim: under 8)\n",
                    rows, table[rows].showMs / qMax(0.001, plain[rows].showMs), table[rows].slowestFrameMs);
    std::printf("maintenance list screen, 1000 shops: show %.2fx the plain screen (aim: at most 2); slowest frame %.2f ms "
                "(aim: under 8)\n",
                screen[1000].showMs / qMax(0.001, plainScreen[1000].showMs), screen[1000].slowestFrameMs);
    std::printf("memory of 10000 table rows: %.2fx that of 1000 (aim: at most 2)\n",
                table[10000].memoryKb / qMax(1.0, table[1000].memoryKb));
    return 0;
}
