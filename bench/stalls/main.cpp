// Stall benchmark: how long the window's event loop stops while screens take big replies and
// fill long lists. A timer ticks every millisecond; the longest gap between two of its ticks
// is how long the window could neither paint nor take a tap.
//
//   bench_stalls [--quick] [--screens NAME,NAME...]
//
// 1. A hostile server: every request of a screen is answered with about 2 MB of JSON, in four
//    shapes (an object and a bare array, each once with many small records and once with a few
//    records of very long texts). Each screen is opened on its own, with a logged-in user who
//    has a car, and watched until its replies are in and it has been quiet for a while. For
//    each screen the worst shape and its longest gap are printed.
// 2. Long lists: the orders, forum, voucher, favourite and reply lists each get one page of
//    100,000 rows. Printed: the longest gap, the time until the first rows show and the time
//    until all rows are in the list.
// 3. Small replies: the median time from HttpRequest::post to its success action, for a reply
//    of a hundred bytes and for one of 2 MB.
// 4. Phone photos: the longest gap while a photo of a phone camera's size (12, 24 and 48 MP
//    JPEGs, 8192 x 8192 and 10000 x 10000 PNGs) is picked as the avatar and as a repair bill,
//    from the Enter in the picker until the photo is shown; against two baselines of the same
//    run: the time the whole picture takes to decode on the window's thread (what picking it
//    cost when it was read there), and the longest gap of the idle window over half a second.
// The aims (no gap over 100 ms; 100,000 rows in the list within a second) are printed, not
// enforced. Gaps are maxima: measure on an idle machine.

#include "support/AppHarness.h"
#include "support/PictureFiles.h"

#include "account/MyFavouriteViewController.h"
#include "account/PersonHeaderView.h"
#include "account/PersonViewController.h"
#include "booking/PostImageViewController.h"
#include "booking/YuYueCell.h"
#include "forum/FaTieVC.h"
#include "forum/JiShuDetail.h"
#include "forum/JiShuVC.h"
#include "forum/ScrollewVC.h"
#include "forum/TalkVC.h"
#include "forum/WritingDetail.h"
#include "garage/AddCarViewController.h"
#include "garage/ChooseCarViewController.h"
#include "orders/BaoYangListViewController.h"
#include "orders/BaoYangQuanVC.h"
#include "orders/MyTokeitViewController.h"
#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/PictureButton.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "shell/AppLinks.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Screens.h"
#include "shops/AnnuallyViewController.h"
#include "shops/CareViewController.h"
#include "shops/FixViewController.h"
#include "shops/HuoDongVC.h"
#include "shops/PeccancyViewController.h"
#include "shops/RescueViewController.h"
#include "shops/ShopVC.h"
#include "shops/TipSecVC.h"
#include "shops/TipsVC.h"
#include "shops/WashingViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
constexpr int AimGapMs = 100;
constexpr int ListRows = 100000;

// The longest gap between ticks of a timer that asks to tick every millisecond.
class GapMeter : public QObject
{
public:
    GapMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return m_longest / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Runs the event loop (nothing else: no sleeps between turns) until done() holds or limitMs
// have passed.
bool runUntil(const std::function<bool()> &done, int limitMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || clock.elapsed() > limitMs)
            loop.quit();
    });
    check.start();
    loop.exec();
    return done();
}

void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    runUntil([&] { return clock.elapsed() >= ms; }, ms + 1000);
}

int repliesOut()
{
    return int(HttpRequest::network()->findChildren<QNetworkReply *>().size());
}

// ---------------------------------------------------------------------------------------------
// Bodies

// The keys the screens read from their records, so that every screen finds its fields.
const QStringList &recordKeys()
{
    static const QStringList keys{
        "id", "title", "type", "content", "neirong", "username", "name", "time", "shop_id", "shop_name",
        "shop_addr", "shop_logo", "shop_tel", "order_id", "order_sn", "car_no", "add_time_str",
        "baoyang_status_str", "xiche_status", "shifu_price", "djq_name", "djq_price", "djq_youxiaoqi_str",
        "gs_name", "baoxian_status", "select_fan", "xiche_name", "distance_str", "brand", "msg"};
    return keys;
}

QString longText(int characters, int seed)
{
    // Words of Chinese and Latin text with spaces, so that a label can wrap it.
    const QString word = QStringLiteral("岚舟养车 car-care %1 ").arg(seed);
    QString text;
    text.reserve(characters + word.size());
    while (text.size() < characters)
        text += word;
    text.truncate(characters);
    return text;
}

QJsonObject record(int i, int textLength)
{
    QJsonObject object;
    for (const QString &key : recordKeys())
        object.insert(key, textLength > 0 ? longText(textLength, i) : QStringLiteral("%1 %2").arg(key).arg(i));
    object.insert(QStringLiteral("car_info"), QJsonObject{{QStringLiteral("car_no"), QStringLiteral("京A%1").arg(i)}});
    object.insert(QStringLiteral("shop_info"), QJsonObject{{QStringLiteral("shop_name"), QStringLiteral("店%1").arg(i)}});
    return object;
}

// About 2 MB of records: many small ones, or a few whose every text is very long.
QJsonArray records(bool longTexts)
{
    QJsonArray list;
    if (longTexts) {
        for (int i = 0; i < 2; ++i)
            list.append(record(i, 16 * 1024));
    } else {
        for (int i = 0; i < 2400; ++i)
            list.append(record(i, 0));
    }
    return list;
}

QByteArray rowsBody(int n, const std::function<QByteArray(int)> &make, const char *key);

struct Shape
{
    const char *name;
    QByteArray body;
};

std::vector<Shape> hostileShapes()
{
    std::vector<Shape> shapes;
    // As many rows as 2 MB can hold: one short title, type and name each.
    const QByteArray tiny = rowsBody(
        60000, [](int i) { return "{\"title\":\"" + QByteArray::number(i) + "\",\"type\":\"t\",\"name\":\"n\"}"; },
        nullptr);
    shapes.push_back({"object, tiny records", "{\"code\":0,\"msg\":\"\",\"data\":" + tiny + "}"});
    shapes.push_back({"array, tiny records", tiny});
    for (bool longTexts : {false, true}) {
        const QJsonArray list = records(longTexts);
        // An envelope whose every usual container holds the records.
        QJsonObject data{{QStringLiteral("list"), list}};
        for (const char *key : {"baoyang_list", "order_list", "area_list", "banner"})
            data.insert(QLatin1String(key), QJsonArray());
        const QJsonObject envelope{{QStringLiteral("code"), 0},
                                   {QStringLiteral("msg"), longTexts ? longText(64 * 1024, 0) : QStringLiteral("ok")},
                                   {QStringLiteral("core"), 1},
                                   {QStringLiteral("data"), list},
                                   {QStringLiteral("huifu"), QJsonArray()}};
        shapes.push_back({longTexts ? "object, long texts" : "object, many records",
                          QJsonDocument(envelope).toJson(QJsonDocument::Compact)});
        shapes.push_back({longTexts ? "array, long texts" : "array, many records",
                          QJsonDocument(list).toJson(QJsonDocument::Compact)});
    }
    return shapes;
}

// One page of n small rows: each record from make(i), as a bare array or as "key" of an object
// (an envelope when key is "data").
QByteArray rowsBody(int n, const std::function<QByteArray(int)> &make, const char *key)
{
    QByteArray body;
    body.reserve(n * 40 + 64);
    if (key)
        body += QByteArrayLiteral("{\"code\":0,\"msg\":\"\",\"") + key + "\":";
    body += '[';
    for (int i = 0; i < n; ++i) {
        if (i)
            body += ',';
        body += make(i);
    }
    body += ']';
    if (key)
        body += '}';
    return body;
}

// ---------------------------------------------------------------------------------------------
// Screens

struct ScreenCase
{
    QString name;
    std::function<ViewController *()> make;
};

ViewController *byName(const QString &name)
{
    return Screens::create(name, {{QStringLiteral("idStr"), QStringLiteral("1")},
                                  {QStringLiteral("bookid"), QStringLiteral("1")},
                                  {QStringLiteral("orderid"), QStringLiteral("1")},
                                  {QStringLiteral("shopid"), QStringLiteral("1")},
                                  {QStringLiteral("price"), QStringLiteral("1")}});
}

std::vector<ScreenCase> allScreens()
{
    std::vector<ScreenCase> cases;
    for (const char *name :
         {"FirstPageViewController", "NewVIPViewController", "PersonViewController", "LoginViewController",
          "WeiQiViewController", "MyFavouriteViewController", "MyTokeitViewController", "YuYueViewController",
          "VIPViewController", "FindLocationViewController", "RevisePhone", "RevisePawd", "AdviceViewController",
          "AboutUSViewController", "HelpViewController", "MoreViewController", "CallViewController",
          "WithdrawViewController", "YEMoneyViewController", "TiXianViewController", "PayFixVC", "PayBaoXianVC",
          "DetailCareViewController", "ShowImageView", "DetailWashController", "DetailAnnually", "DetailWeiqiVC",
          "YuYueWQVC", "ImageVC", "PostImageViewController", "MyCarViewController", "BaoYangListViewController",
          "WashList", "BaoXianListViewController", "WeiQiListVC", "WeiXiuListVC", "DetailBaoYangList",
          "PingLunViewController", "NsuranceViewController", "BaoXianCard", "DetailBaoXian", "PostImageVC"}) {
        const QString screen = QString::fromLatin1(name);
        cases.push_back({screen, [screen] { return byName(screen); }});
    }
    cases.push_back({QStringLiteral("CareViewController"), [] { return new CareViewController; }});
    cases.push_back({QStringLiteral("FixViewController"), [] { return new FixViewController; }});
    cases.push_back({QStringLiteral("WashingViewController"), [] { return new WashingViewController; }});
    cases.push_back({QStringLiteral("AnnuallyViewController"), [] { return new AnnuallyViewController; }});
    cases.push_back({QStringLiteral("AddCarViewController"), [] { return new AddCarViewController; }});
    cases.push_back({QStringLiteral("ChooseCarViewController"), [] { return new ChooseCarViewController; }});
    cases.push_back({QStringLiteral("ScrollewVC"), [] { return new ScrollewVC; }});
    cases.push_back({QStringLiteral("WritingDetail"), [] {
                         auto *detail = new WritingDetail;
                         detail->idStr = QStringLiteral("1");
                         return detail;
                     }});
    cases.push_back({QStringLiteral("FaTieVC"), [] { return new FaTieVC; }});
    cases.push_back({QStringLiteral("JiShuVC"), [] { return new JiShuVC; }});
    cases.push_back({QStringLiteral("JiShuDetail"), [] { return new JiShuDetail; }});
    cases.push_back({QStringLiteral("TipsVC"), [] { return new TipsVC; }});
    cases.push_back({QStringLiteral("TipSecVC"), [] { return new TipSecVC; }});
    cases.push_back({QStringLiteral("ShopVC"), [] { return new ShopVC; }});
    cases.push_back({QStringLiteral("PeccancyViewController"), [] { return new PeccancyViewController; }});
    cases.push_back({QStringLiteral("HuoDongVC"), [] { return new HuoDongVC; }});
    cases.push_back({QStringLiteral("BaoYangQuanVC"), [] { return new BaoYangQuanVC; }});
    cases.push_back({QStringLiteral("RescueViewController"), [] { return new RescueViewController; }});
    return cases;
}

int listRows(const QWidget *screen)
{
    int rows = 0;
    for (const TableView *table : screen->findChildren<TableView *>())
        if (table->model())
            rows += table->model()->rowCount();
    return rows;
}

class Bench
{
public:
    Bench()
    {
        m_app.launchWithHomeHeld();
        m_app.window()->show();
        IsLogin *session = IsLogin::sharedManager();
        session->isLog = true;
        session->isCar = true;
        session->username = QStringLiteral("0123456789abcdef");
        session->UUID = QStringLiteral("BENCH");
        session->cityid = QStringLiteral("1");
        // The home page takes small answers, then stays as it is.
        m_app.server().release(QStringLiteral("index_data"));
        m_app.server().release(QStringLiteral("get_city_id"));
        settle(300);
        // Fonts, styles and the first push are paid once, before any screen is measured.
        for (ViewController *screen : {static_cast<ViewController *>(new JiShuVC), static_cast<ViewController *>(new TalkVC)}) {
            open(screen);
            settle(200);
            close();
        }
    }

    FakeHttpServer &server() { return m_app.server(); }
    AppHarness &app() { return m_app; }

    // Opens a screen over the home tab's root.
    QPointer<ViewController> open(ViewController *screen)
    {
        QPointer<ViewController> opened(screen);
        m_app.tabBar()->setSelectedIndex(0);
        AppLinks::push(screen);
        return opened;
    }

    void close()
    {
        if (NavigationController *stack = m_app.navigation())
            stack->popToRootViewController(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Waits until no reply is out and the server has had no request for quietMs.
    void settle(int quietMs, int limitMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        qsizetype seen = -1;
        QElapsedTimer quiet;
        quiet.start();
        runUntil(
            [&] {
                const qsizetype now = m_app.server().requests().size();
                if (now != seen || repliesOut() > 0) {
                    seen = now;
                    quiet.restart();
                }
                return quiet.elapsed() >= quietMs;
            },
            limitMs);
    }

private:
    AppHarness m_app;
};

// ---------------------------------------------------------------------------------------------
// Parts

void hostileServer(Bench &bench, const QStringList &only, bool verbose)
{
    const std::vector<Shape> shapes = hostileShapes();
    std::printf("\n1. Every request answered with about 2 MB of JSON (");
    for (size_t i = 0; i < shapes.size(); ++i)
        std::printf("%s%s %.1f MB", i ? "; " : "", shapes[i].name, shapes[i].body.size() / 1048576.0);
    std::printf(")\n%-28s %-24s %16s\n", "screen", "worst shape", "longest gap (ms)");
    double worst = 0;
    QString worstScreen;
    for (const ScreenCase &screen : allScreens()) {
        if (!only.isEmpty() && !only.contains(screen.name))
            continue;
        double longest = 0;
        const char *shapeName = "";
        QStringList all;
        for (const Shape &shape : shapes) {
            bench.server().setDefaultResponse(ScriptedResponse::json(shape.body));
            GapMeter meter;
            meter.start();
            bench.open(screen.make());
            QElapsedTimer clock;
            clock.start();
            bench.settle(400);
            runUntil([&] { return clock.elapsed() >= 1000; }, 2000);
            const double gap = meter.stop();
            bench.close();
            bench.server().setDefaultResponse(ScriptedResponse::ok());
            bench.settle(100);
            all << QString::number(gap, 'f', 1);
            if (gap > longest) {
                longest = gap;
                shapeName = shape.name;
            }
        }
        if (verbose)
            std::printf("%-28s %-24s %16.1f   %s\n", qPrintable(screen.name), shapeName, longest, qPrintable(all.join(' ')));
        else
            std::printf("%-28s %-24s %16.1f\n", qPrintable(screen.name), shapeName, longest);
        std::fflush(stdout);
        if (longest > worst) {
            worst = longest;
            worstScreen = screen.name;
        }
    }
    std::printf("longest gap of any screen: %.1f ms (%s) (aim: at most %d)\n", worst, qPrintable(worstScreen),
                AimGapMs);
}

struct ListCase
{
    const char *name;
    const char *path;   // the request the page answers
    QByteArray body;
    std::function<ViewController *()> make;
    int rows;   // rows the list shows with the page in
};

void longLists(Bench &bench, bool quick)
{
    const auto number = [](int i) { return QByteArray::number(i % 100000); };
    std::vector<ListCase> lists;
    lists.push_back({"orders", "get_user_orders_list",
                     rowsBody(ListRows, [&](int i) { return "{\"order_id\":\"" + number(i) + "\",\"car_no\":\"" + number(i) + "\"}"; },
                              "data"),
                     [] { return new BaoYangListViewController; }, 2 * ListRows});
    lists.push_back({"forum", "/forum/threads.php",
                     rowsBody(ListRows, [&](int i) { return "{\"id\":\"" + number(i) + "\",\"title\":\"" + number(i) + "\"}"; },
                              nullptr),
                     [] { return new TalkVC; }, ListRows});
    lists.push_back({"vouchers", "get_djq_list",
                     rowsBody(ListRows, [&](int i) { return "{\"djq_id\":\"" + number(i) + "\",\"djq_price\":\"" + number(i) + "\"}"; },
                              "data"),
                     [] { return new MyTokeitViewController; }, ListRows});
    lists.push_back({"favourites", "get_shop_fav",
                     rowsBody(ListRows, [&](int i) { return "{\"shop_id\":\"" + number(i) + "\",\"shop_name\":\"" + number(i) + "\"}"; },
                              "data"),
                     [] { return new MyFavouriteViewController; }, ListRows});
    lists.push_back({"replies", "/forum/replies.php",
                     rowsBody(ListRows, [&](int i) { return "{\"name\":\"" + number(i) + "\",\"content\":\"" + number(i) + "\"}"; },
                              "huifu"),
                     [] {
                         auto *detail = new WritingDetail;
                         detail->idStr = QStringLiteral("1");
                         return detail;
                     },
                     ListRows + 1});
    std::printf("\n2. One page of %d rows\n%-12s %12s %16s %16s %16s\n", ListRows, "list", "reply (MB)", "first rows (ms)",
                "all rows (ms)", "longest gap (ms)");
    double worstGap = 0;
    double worstAll = 0;
    for (const ListCase &list : lists) {
        if (quick && QByteArray(list.name) != "forum")
            continue;
        bench.server().respond(QString::fromLatin1(list.path), ScriptedResponse::json(list.body));
        GapMeter meter;
        meter.start();
        QElapsedTimer clock;
        clock.start();
        const QPointer<ViewController> screen = bench.open(list.make());
        double first = -1;
        double all = -1;
        runUntil(
            [&] {
                const int rows = screen ? listRows(screen) : 0;
                if (first < 0 && rows > (list.rows == ListRows + 1 ? 1 : 0))
                    first = clock.nsecsElapsed() / 1e6;
                if (rows >= list.rows)
                    all = clock.nsecsElapsed() / 1e6;
                return all >= 0;
            },
            30000);
        runFor(300);
        const double gap = meter.stop();
        bench.close();
        bench.server().respond(QString::fromLatin1(list.path), ScriptedResponse::ok());
        bench.settle(200);
        if (all < 0) {
            std::printf("%-12s did not show its %d rows\n", list.name, list.rows);
            continue;
        }
        std::printf("%-12s %12.1f %16.1f %16.1f %16.1f\n", list.name, list.body.size() / 1048576.0, first, all, gap);
        std::fflush(stdout);
        worstGap = std::max(worstGap, gap);
        worstAll = std::max(worstAll, all);
    }
    std::printf("long lists: longest gap %.1f ms (aim: at most %d); all rows in after at most %.0f ms (aim: within "
                "1000)\n",
                worstGap, AimGapMs, worstAll);
}

double medianDelivery(Bench &bench, const QByteArray &body, int runs)
{
    bench.server().respond(QStringLiteral("/bench/reply"), ScriptedResponse::json(body));
    const QString url = bench.server().baseUrl() + QStringLiteral("/bench/reply");
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        bool done = false;
        double took = 0;
        HttpRequest::post(url, nullptr, {}, [&](const QJsonValue &) {
            took = clock.nsecsElapsed() / 1e6;
            done = true;
        }, [&](const HttpError &) { done = true; });
        runUntil([&] { return done; }, 10000);
        times.push_back(took);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void smallReplies(Bench &bench, bool quick)
{
    const QByteArray small = R"({"code":0,"msg":"","data":{"id":"1","name":"岚舟养车","list":[1,2,3]}})";
    const QByteArray big = hostileShapes().front().body;
    const int runs = quick ? 20 : 200;
    std::printf("\n3. From post() to the success action (median of %d)\n", runs);
    std::printf("reply of %lld bytes: %.3f ms\n", qint64(small.size()), medianDelivery(bench, small, runs));
    std::printf("reply of %.1f MB: %.3f ms\n", big.size() / 1048576.0, medianDelivery(bench, big, quick ? 3 : 20));
}

// A photo-like picture: smooth light and shade with the fine grain of a camera's sensor, so that
// its JPEG holds as much detail per block as a phone's does.
QImage photoLike(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator grain(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int shade = int(grain.bounded(24));
            line[x] = qRgb((x * 255 / size.width() + shade) & 0xFF, (y * 255 / size.height() + shade) & 0xFF,
                           ((x + y) * 127 / size.width() + shade) & 0xFF);
        }
    }
    return picture;
}

struct PhoneFile
{
    QString name;
    QString path;
};

std::vector<PhoneFile> phoneFiles(const QTemporaryDir &folder, bool quick)
{
    std::vector<PhoneFile> files;
    const auto add = [&](const QString &name, const QByteArray &bytes) {
        const QString path = folder.filePath(name);
        if (PictureFiles::save(path, bytes))
            files.push_back({name, path});
    };
    // As the application sends a photo: JPEG at quality 70.
    const auto jpeg = [](const QImage &picture) {
        return HttpRequest::jpegPart(QStringLiteral("photo"), picture).data;
    };
    if (quick) {
        add(QStringLiteral("48 MP JPEG, flat"), PictureFiles::flatJpeg(QSize(8000, 6000), QColor(40, 90, 200)));
        add(QStringLiteral("12 MP PNG, flat"), PictureFiles::flatPng(QSize(4000, 3000), QColor(40, 90, 200)));
        return files;
    }
    add(QStringLiteral("12 MP JPEG"), jpeg(photoLike(QSize(4000, 3000))));
    add(QStringLiteral("24 MP JPEG"), jpeg(photoLike(QSize(6000, 4000))));
    add(QStringLiteral("48 MP JPEG"), jpeg(photoLike(QSize(8000, 6000))));
    add(QStringLiteral("8192 x 8192 PNG, flat"), PictureFiles::flatPng(QSize(8192, 8192), QColor(40, 90, 200)));
    add(QStringLiteral("10000 x 10000 PNG, flat"), PictureFiles::flatPng(QSize(10000, 10000), QColor(40, 90, 200)));
    return files;
}

// How long the whole picture takes to decode on this thread, with no limit on its memory.
double wholeDecodeMs(const QString &path)
{
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    QElapsedTimer clock;
    clock.start();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const bool read = !reader.read().isNull();
    const double took = clock.nsecsElapsed() / 1e6;
    QImageReader::setAllocationLimit(limit);
    return read ? took : -1;
}

// Chooses the file in the open picker and presses Enter there; returns the longest gap of the
// window from that Enter until shown() holds and the window has run on for a while.
double pickAndMeasure(const QString &path, const std::function<bool()> &shown)
{
    QFileDialog *picker = nullptr;
    runUntil(
        [&picker] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
                    picker = dialog;
            return picker != nullptr;
        },
        10000);
    auto *field = picker ? picker->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!field)
        return -1;
    field->setText(path);
    GapMeter meter;
    meter.start();
    QTest::keyClick(field, Qt::Key_Return);
    const bool done = runUntil(shown, 120000);
    runFor(200);
    const double gap = meter.stop();
    return done ? gap : -1;
}

void phonePhotos(Bench &bench, bool quick)
{
    QTemporaryDir folder;
    const std::vector<PhoneFile> files = phoneFiles(folder, quick);
    AppHarness &app = bench.app();
    std::printf("\n4. A phone photo picked, from the Enter in the picker until it shows\n");
    std::printf("%-24s %-7s %12s %12s %10s %12s\n", "picture", "screen", "whole (ms)", "gap (ms)", "gap/whole",
                "idle (ms)");
    double worst = 0;
    for (const PhoneFile &file : files) {
        const double whole = wholeDecodeMs(file.path);
        for (const char *screen : {"avatar", "bill"}) {
            std::function<bool()> shown;
            if (QByteArray(screen) == "avatar") {
                bench.close();
                app.tabBar()->setSelectedIndex(2);
                auto *person = app.top<PersonViewController>();
                if (!person)
                    continue;
                const qint64 before = person->headerView()->avatar().cacheKey();
                app.click(person->headerView()->headOO());
                shown = [person, before] { return person->headerView()->avatar().cacheKey() != before; };
            } else {
                const QPointer<ViewController> opened = bench.open(byName(QStringLiteral("PostImageViewController")));
                auto *repair = qobject_cast<PostImageViewController *>(opened.data());
                if (!repair)
                    continue;
                runFor(100);
                app.click(repair->billRow());
                shown = [opened, repair] { return opened && !repair->billPhoto().isNull(); };
            }
            runUntil([] { return AlertController::top() != nullptr; }, 5000);
            app.tapAlert(QStringLiteral("相册"));
            const double gap = pickAndMeasure(file.path, shown);
            // The idle window, for the noise of this machine.
            GapMeter idle;
            idle.start();
            runFor(500);
            const double idleGap = idle.stop();
            bench.close();
            app.tabBar()->setSelectedIndex(0);
            std::printf("%-24s %-7s %12.1f %12.1f %10.3f %12.1f\n", qPrintable(file.name), screen, whole, gap,
                        whole > 0 && gap >= 0 ? gap / whole : -1.0, idleGap);
            std::fflush(stdout);
            worst = std::max(worst, gap);
        }
    }
    std::printf("phone photos: longest gap %.1f ms (aim: at most %d)\n", worst, AimGapMs);
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    QStringList only;
    const int at = int(arguments.indexOf(QStringLiteral("--screens")));
    if (at >= 0 && at + 1 < arguments.size())
        only = arguments.at(at + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (quick && only.isEmpty())
        only = QStringList{QStringLiteral("JiShuVC"), QStringLiteral("TipSecVC")};

    Bench bench;
    hostileServer(bench, only, arguments.contains(QStringLiteral("--verbose")));
    longLists(bench, quick);
    smallReplies(bench, quick);
    phonePhotos(bench, quick);
    return 0;
}
