#include "support/AppHarness.h"
#include "support/LayoutCheck.h"
#include "support/SandboxProcess.h"

#include "account/Forgotpswd.h"
#include "account/XieYiViewController.h"
#include "account/ZhuCeViewController.h"
#include "forum/JiShuDetail.h"
#include "forum/JiShuVC.h"
#include "forum/ScrollewVC.h"
#include "forum/WritingDetail.h"
#include "garage/AddCarViewController.h"
#include "orders/BaoYangQuanVC.h"
#include "platform/AlertController.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/RepeatingTimer.h"
#include "platform/TabBarController.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/CustomPopAlertView.h"
#include "shell/Screens.h"
#include "shell/TabBarViewController.h"
#include "shops/AnnuallyViewController.h"
#include "shops/CareViewController.h"
#include "shops/FirstPageViewController.h"
#include "shops/FixViewController.h"
#include "shops/HuoDongVC.h"
#include "shops/PeccancyViewController.h"
#include "shops/PlaceViewController.h"
#include "shops/QMAlert.h"
#include "shops/RecommendShopDetailViewController.h"
#include "shops/RescueViewController.h"
#include "shops/ScanningViewController.h"
#include "shops/ShenQing.h"
#include "shops/ShopVC.h"
#include "shops/TipSecVC.h"
#include "shops/TipsVC.h"
#include "shops/WashingViewController.h"
#include "shops/WeiQiViewController.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {
using Maker = std::function<ViewController *()>;

// A screen pushed as its opener pushes it: by class name with its inputs, as the app's own
// screens open one another.
Maker named(const char *className, const Screens::Inputs &inputs = {})
{
    return [className, inputs] { return Screens::create(QString::fromLatin1(className), inputs); };
}

template <class T> Maker made()
{
    return [] { return static_cast<ViewController *>(new T); };
}

const QString Shop = QStringLiteral("2001");
const QString ShopName = QStringLiteral("岚舟养车丰台养护中心");
} // namespace

Q_DECLARE_METATYPE(Maker)

namespace {
// Something laid over the window (an alert, a sheet, a pop-up), opened over a screen.
using OverlayMaker = std::function<QWidget *(ViewController *screen)>;
} // namespace

Q_DECLARE_METATYPE(OverlayMaker)

// Every screen of the application, laid out at the widths of the phones it runs on (320, 375
// and 430 points across) against the sandbox's sample data: no control may lie outside the
// view that shows it, have its text cut, or lie over another control, at the top of the screen
// and with its lists scrolled on. A screen whose window changes width lies and looks as it does
// laid out afresh at the new width. The window itself cannot be made narrower than 320.
class TestLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;

    // No request of the screens is still out.
    static bool networkQuiet()
    {
        const auto replies = HttpRequest::network()->findChildren<QNetworkReply *>();
        for (const QNetworkReply *reply : replies)
            if (reply->isRunning())
                return false;
        return true;
    }

    // No spinner shows on the window: a reply that has come in may still be on its way to its
    // screen (read on a worker thread), and the spinner goes only when it gets there.
    static bool spinnersGone()
    {
        const auto windows = QApplication::topLevelWidgets();
        for (const QWidget *window : windows)
            for (const QWidget *spinner : window->findChildren<QWidget *>(QStringLiteral("ProgressHUD")))
                if (spinner->isVisible())
                    return false;
        return true;
    }

    // True once the condition has held for a few turns of the event loop running: a reply may
    // start the next request a few turns later (a position fix, then the city's id).
    static bool holdsSteadily(const std::function<bool()> &condition)
    {
        int turns = 0;
        return AppHarness::waitFor([&] {
            QTest::qWait(10);
            turns = condition() ? turns + 1 : 0;
            return turns >= 3;
        });
    }

    static void settle()
    {
        QVERIFY(holdsSteadily(networkQuiet));
        // A screen may keep its spinner for good (a request that never ends); then it is part
        // of what every layout of it shows.
        AppHarness::waitFor(spinnersGone, 10000);
        // Layouts asked for by the replies are done in posted events.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static QStringList problemsOf(ViewController *screen, NavigationBar *bar)
    {
        QStringList problems = LayoutCheck::problems(screen);
        if (bar)
            problems += LayoutCheck::problems(bar);
        return problems;
    }

    // The application against the sandbox, with a logged-in user who has a car; false when it
    // did not come up.
    bool launch(AppHarness &app)
    {
        app.useServer(m_sandbox->baseUrl());
        app.setConfig(QStringLiteral("location/fixed"), QStringLiteral("39.827002,116.289711"));
        app.setStoredDefault(QStringLiteral("username"), QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"));
        app.launchToTabBar();
        if (!AppHarness::waitFor([] { return IsLogin::sharedManager()->isCar; }))
            return false;
        // The home page names the city of the position and asks for its id; the lists show the
        // shops of that city, the same in every run (settle() waits for that id: until it
        // comes, the city is the default one, whose shops lie far from the position).
        auto *home = qobject_cast<FirstPageViewController *>(app.navigation()->topViewController());
        if (!home || !AppHarness::waitFor([home] { return !home->City().isEmpty(); }))
            return false;
        settle();
        return true;
    }

    // Shows a row's screen laid out afresh in a window this wide: pushed on its tab's stack, or,
    // for a tab's own screen, with the tabs made anew at this width (those of the launch were
    // made at the window's first width).
    static ViewController *showAt(AppHarness &app, int width, int tab, const Maker &make)
    {
        app.window()->resize(width, Window::Height);
        if (!make)
            app.window()->setRootViewController(new TabBarViewController);
        app.tabBar()->setSelectedIndex(tab);
        if (make) {
            ViewController *screen = make();
            screen->setHidesBottomBarWhenPushed(true);
            app.navigation()->pushViewController(screen, false);
        }
        // The screen's clocks stand still from the start (a scan line that sweeps on each
        // tick), so that what they move lies alike in every run.
        const auto clocks = app.window()->findChildren<RepeatingTimer *>();
        for (RepeatingTimer *clock : clocks)
            clock->pause();
        settle();
        return app.navigation()->topViewController();
    }

    // Where everything lies on the screen and in the navigation bar.
    static LayoutCheck::Places placesOf(AppHarness &app, ViewController *screen)
    {
        LayoutCheck::Places places = LayoutCheck::places(screen);
        const LayoutCheck::Places bar = LayoutCheck::places(app.navigation()->navigationBar());
        for (auto it = bar.constBegin(); it != bar.constEnd(); ++it)
            places.insert(QStringLiteral("bar/") + it.key(), it.value());
        return places;
    }

    // The places once the layouts still asked for are done: the same twice running, with the
    // events between handled (a list lays out its rows when asked where they are, which may
    // make cells).
    // The screen counts as settled once nothing is out, no spinner shows and nothing has moved
    // for a few turns running.
    static LayoutCheck::Places settledPlaces(AppHarness &app, ViewController *screen)
    {
        LayoutCheck::Places last = placesOf(app, screen);
        holdsSteadily([&] {
            const LayoutCheck::Places now = placesOf(app, screen);
            const bool same = now == last;
            last = now;
            return same && networkQuiet() && spinnersGone();
        });
        return last;
    }

    // The row's name, as a file name.
    static QString tag() { return QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'); }

private slots:
    void initTestCase()
    {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), "velmora-sandbox did not start");
    }
    void cleanupTestCase() { m_sandbox.reset(); }

    void windowIsNoNarrowerThanAPhone()
    {
        AppHarness app;
        app.launchToTabBar();
        app.window()->resize(280, 667);
        QCOMPARE(app.window()->width(), 320);
    }

    void everyScreenAtEveryWidth_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<Maker>("make");
        QTest::newRow("home") << 0 << Maker();
        QTest::newRow("vip tab") << 1 << Maker();
        QTest::newRow("person centre") << 2 << Maker();

        QTest::newRow("login") << 2 << named("LoginViewController");
        QTest::newRow("registration") << 2 << made<ZhuCeViewController>();
        QTest::newRow("password recovery") << 2 << made<Forgotpswd>();
        QTest::newRow("agreement") << 2 << made<XieYiViewController>();
        QTest::newRow("phone change") << 2 << named("RevisePhone");
        QTest::newRow("password change") << 2 << named("RevisePawd");
        QTest::newRow("advice") << 2 << named("AdviceViewController");
        QTest::newRow("about") << 2 << named("AboutUSViewController");
        QTest::newRow("help") << 2 << named("HelpViewController");
        QTest::newRow("menu") << 2 << named("MoreViewController");
        QTest::newRow("favourites") << 2 << named("MyFavouriteViewController");
        QTest::newRow("vouchers") << 2 << named("MyTokeitViewController");
        QTest::newRow("voucher page") << 2 << made<BaoYangQuanVC>();
        QTest::newRow("withdrawal") << 2 << named("WithdrawViewController");
        QTest::newRow("balance") << 2 << named("YEMoneyViewController", {{"price", "12.50"}});
        QTest::newRow("bank withdrawal") << 2 << named("TiXianViewController");
        QTest::newRow("garage") << 2 << named("MyCarViewController");
        QTest::newRow("add car") << 2 << made<AddCarViewController>();
        QTest::newRow("vip page") << 2 << named("VIPViewController");

        QTest::newRow("wash orders") << 2 << named("WashList");
        QTest::newRow("maintenance orders") << 2 << named("BaoYangListViewController");
        QTest::newRow("insurance orders") << 2 << named("BaoXianListViewController");
        QTest::newRow("emissions orders") << 2 << named("WeiQiListVC");
        QTest::newRow("repair orders") << 2 << named("WeiXiuListVC");
        QTest::newRow("maintenance order") << 2 << named("DetailBaoYangList", {{"bookid", "5001"}});
        QTest::newRow("comment") << 2 << named("PingLunViewController", {{"shopid", Shop}, {"orderid", "5001"}});
        QTest::newRow("insurance order") << 2 << named("DetailBaoXian", {{"idStr", "5003"}});
        QTest::newRow("document photos") << 2 << named("PostImageVC", {{"idStr", "5003"}});
        QTest::newRow("payment choice") << 2 << named("PayFixVC", {{"orderid", "5001"}});
        QTest::newRow("insurance payment") << 2 << named("PayBaoXianVC", {{"bookid", "5003"}});

        QTest::newRow("city choice") << 0 << made<PlaceViewController>();
        QTest::newRow("maintenance shops") << 0 << made<CareViewController>();
        QTest::newRow("wash shops") << 0 << made<WashingViewController>();
        QTest::newRow("repair shops") << 0 << made<FixViewController>();
        QTest::newRow("inspection shops") << 0 << made<AnnuallyViewController>();
        QTest::newRow("emissions shops") << 0 << made<WeiQiViewController>();
        QTest::newRow("recommended shop") << 0 << Maker([] {
            auto *page = new RecommendShopDetailViewController;
            page->idStr = Shop;
            return static_cast<ViewController *>(page);
        });
        QTest::newRow("maintenance shop") << 0 << named("DetailCareViewController", {{"idStr", Shop}});
        QTest::newRow("wash shop") << 0 << named("DetailWashController", {{"idStr", Shop}});
        QTest::newRow("inspection shop") << 0 << named("DetailAnnually", {{"idStr", "2002"}});
        QTest::newRow("emissions shop") << 0 << named("DetailWeiqiVC", {{"idStr", Shop}});
        QTest::newRow("maintenance booking")
            << 0
            << named("YuYueViewController",
                     {{"shopName", ShopName},
                      {"shopID", Shop},
                      {"jiYouDict", QVariantMap{{"jiyou_id", "301"},
                                                {"jiyou_name", QStringLiteral("基础保养 矿物机油 4L + 机滤")},
                                                {"jiyou_price", "168.00"}}}});
        QTest::newRow("emissions booking") << 0 << named("YuYueWQVC", {{"shopName", ShopName}, {"shopID", Shop}});
        QTest::newRow("repair payment") << 0 << named("PostImageViewController", {{"shopName", ShopName}, {"shopid", "2002"}});
        QTest::newRow("sample bill") << 0 << named("ImageVC");
        QTest::newRow("shop location")
            << 0 << named("FindLocationViewController", {{"baidux", "116.274846"}, {"baiduy", "39.810111"}, {"shopName", ShopName}});
        QTest::newRow("rescue") << 0 << made<RescueViewController>();
        QTest::newRow("scanner") << 0 << made<ScanningViewController>();
        QTest::newRow("insurance form") << 0 << named("NsuranceViewController");
        QTest::newRow("insurance explanation") << 0 << named("BaoXianCard");
        QTest::newRow("tips") << 0 << made<TipsVC>();
        QTest::newRow("tip list") << 0 << made<TipSecVC>();
        QTest::newRow("franchise") << 0 << made<ShopVC>();
        QTest::newRow("franchise application") << 0 << made<ShenQing>();
        QTest::newRow("violations") << 0 << made<PeccancyViewController>();
        QTest::newRow("event") << 0 << made<HuoDongVC>();
        QTest::newRow("forum") << 0 << made<ScrollewVC>();
        QTest::newRow("technique board") << 0 << made<JiShuVC>();
        QTest::newRow("post") << 0 << Maker([] {
            auto *post = new WritingDetail;
            post->idStr = QStringLiteral("1026");
            post->username = QStringLiteral("13800000000");
            post->titleText = QStringLiteral("夏天空调异味怎么处理？");
            post->time = QStringLiteral("2026-11-28 08:00");
            post->info = QStringLiteral("大家好，想请教一下各位车友的经验，最近遇到这个问题有点头疼。");
            return static_cast<ViewController *>(post);
        });
        QTest::newRow("technique post") << 0 << made<JiShuDetail>();
    }

    void everyScreenAtEveryWidth()
    {
        QFETCH(int, tab);
        QFETCH(Maker, make);
        AppHarness app;
        QVERIFY(launch(app));
        app.tabBar()->setSelectedIndex(tab);
        if (make) {
            ViewController *screen = make();
            screen->setHidesBottomBarWhenPushed(true);
            app.navigation()->pushViewController(screen, false);
        }
        ViewController *screen = app.navigation()->topViewController();
        settle();

        QStringList all;
        for (const int width : {320, 375, 430}) {
            app.window()->resize(width, Window::Height);
            settle();
            QCOMPARE(app.window()->width(), width);
            NavigationBar *bar = app.navigation()->navigationBar();
            QStringList problems = problemsOf(screen, bar);
            if (width == 375)
                app.screenshot(QStringLiteral("layout_%1").arg(tag()));
            // Further down its lists: what scrolls must still clear what stays.
            const auto areas = screen->findChildren<QAbstractScrollArea *>();
            bool endShown = width != 375;
            for (QAbstractScrollArea *area : areas) {
                QScrollBar *scroll = area->verticalScrollBar();
                if (!area->isVisibleTo(screen) || scroll->maximum() <= 0)
                    continue;
                for (const int value : {scroll->maximum() / 2, scroll->maximum()}) {
                    scroll->setValue(value);
                    QCoreApplication::processEvents();
                    problems += problemsOf(screen, nullptr);
                }
                if (!endShown) {
                    endShown = true;
                    app.screenshot(QStringLiteral("layout_%1_end").arg(tag()));
                }
                scroll->setValue(0);
            }
            problems.removeDuplicates();
            if (!problems.isEmpty())
                all << QStringLiteral("at %1:\n  %2").arg(width).arg(problems.join(QStringLiteral("\n  ")));
        }
        QVERIFY2(all.isEmpty(), qPrintable(all.join(QLatin1Char('\n'))));
    }

    // A screen shown at 430 across and then narrowed to 320 and widened to 375 lies and looks
    // as the same screen laid out afresh at that width: every widget and list row in the same
    // place, nothing on screen left over from the earlier width, and nothing cut off or covered.
    void everyScreenFollowsAResize_data() { everyScreenAtEveryWidth_data(); }

    void everyScreenFollowsAResize()
    {
        QFETCH(int, tab);
        QFETCH(Maker, make);
        const QList<int> widths{320, 375};
        QMap<int, LayoutCheck::Places> fresh;
        for (const int width : widths) {
            AppHarness app;
            QVERIFY(launch(app));
            ViewController *screen = showAt(app, width, tab, make);
            fresh.insert(width, settledPlaces(app, screen));
        }

        AppHarness app;
        QVERIFY(launch(app));
        ViewController *screen = showAt(app, 430, tab, make);
        QStringList all;
        for (const int width : widths) {
            app.window()->resize(width, Window::Height);
            settle();
            QCOMPARE(app.window()->width(), width);
            QStringList problems = LayoutCheck::differences(fresh.value(width), settledPlaces(app, screen));
            problems += problemsOf(screen, app.navigation()->navigationBar());
            // What the window shows is what it paints now: no row or control drawn where an
            // earlier layout put it stays on screen.
            QRect stale;
            AppHarness::waitFor([&] { return (stale = LayoutCheck::stalePicture(app.window())).isEmpty(); });
            if (!stale.isEmpty()) {
                const QString painted = app.screenshot(QStringLiteral("resize_%1_%2_painted").arg(tag()).arg(width));
                LayoutCheck::onScreen(app.window())
                    .save(QString(painted).replace(QStringLiteral("_painted."), QStringLiteral("_shown.")));
                problems << QStringLiteral("the window shows an earlier picture at %1,%2 %3x%4")
                                .arg(stale.x()).arg(stale.y()).arg(stale.width()).arg(stale.height());
            }
            if (!problems.isEmpty())
                all << QStringLiteral("resized to %1:\n  %2").arg(width).arg(problems.join(QStringLiteral("\n  ")));
        }
        QVERIFY2(all.isEmpty(), qPrintable(all.join(QLatin1Char('\n'))));
    }

    // What lies over the screens follows a change of width too: opened at 430 across and the
    // window narrowed to 320, it lies as it does opened at 320, inside the window.
    void overlaysFollowAResize_data()
    {
        QTest::addColumn<OverlayMaker>("open");
        QTest::newRow("alert") << OverlayMaker([](ViewController *screen) {
            AlertController *alert = AlertController::alert(
                QStringLiteral("提示"), QStringLiteral("确定要删除这辆车吗？删除后它的保养记录也不再显示。"));
            alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
            alert->addAction(QStringLiteral("删除"), AlertController::ActionStyle::Destructive);
            alert->present(screen);
            return static_cast<QWidget *>(alert);
        });
        QTest::newRow("action sheet") << OverlayMaker([](ViewController *screen) {
            AlertController *sheet = AlertController::actionSheet(QString(), QString());
            sheet->addAction(QStringLiteral("拍照"));
            sheet->addAction(QStringLiteral("从相册选择"));
            sheet->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
            sheet->present(screen);
            return static_cast<QWidget *>(sheet);
        });
        QTest::newRow("offer") << OverlayMaker([](ViewController *) { return static_cast<QWidget *>(new QMAlert); });
        QTest::newRow("services") << OverlayMaker([](ViewController *) {
            return static_cast<QWidget *>(CustomPopAlertView::showWithComplate(nullptr));
        });
    }

    void overlaysFollowAResize()
    {
        QFETCH(OverlayMaker, open);
        LayoutCheck::Places fresh;
        {
            AppHarness app;
            QVERIFY(launch(app));
            app.window()->resize(320, Window::Height);
            settle();
            QWidget *overlay = open(app.topScreen());
            settle();
            fresh = LayoutCheck::places(overlay);
        }
        AppHarness app;
        QVERIFY(launch(app));
        app.window()->resize(430, Window::Height);
        settle();
        QWidget *overlay = open(app.topScreen());
        settle();
        app.window()->resize(320, Window::Height);
        settle();
        QStringList problems = LayoutCheck::differences(fresh, LayoutCheck::places(overlay));
        problems += LayoutCheck::problems(overlay);
        app.screenshot(QStringLiteral("resize_overlay_%1").arg(tag()));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
