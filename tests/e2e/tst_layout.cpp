#include "support/AppHarness.h"
#include "support/LayoutCheck.h"
#include "support/SandboxProcess.h"

#include "account/Forgotpswd.h"
#include "account/XieYiViewController.h"
#include "account/ZhuCeViewController.h"
#include "forum/JiShuVC.h"
#include "forum/ScrollewVC.h"
#include "garage/AddCarViewController.h"
#include "orders/BaoYangQuanVC.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "shell/HttpRequest.h"
#include "shell/IsLogin.h"
#include "shell/Screens.h"
#include "shops/AnnuallyViewController.h"
#include "shops/CareViewController.h"
#include "shops/FixViewController.h"
#include "shops/HuoDongVC.h"
#include "shops/PeccancyViewController.h"
#include "shops/PlaceViewController.h"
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
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTest>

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

// Every screen of the application, laid out at the widths of the phones it runs on (320, 375
// and 430 points across) against the sandbox's sample data: no control may lie outside the
// view that shows it, have its text cut, or lie over another control, at the top of the screen
// and with its lists scrolled on. The window itself cannot be made narrower than 320.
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

    static void settle()
    {
        QVERIFY(AppHarness::waitFor(networkQuiet));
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
    }

    void everyScreenAtEveryWidth()
    {
        QFETCH(int, tab);
        QFETCH(Maker, make);
        AppHarness app;
        app.useServer(m_sandbox->baseUrl());
        app.setConfig(QStringLiteral("location/fixed"), QStringLiteral("39.827002,116.289711"));
        app.setStoredDefault(QStringLiteral("username"), QStringLiteral("3f9a6c2e8b1d4f7a9c0e5b2d8f1a6c3e"));
        app.launchToTabBar();
        QVERIFY(AppHarness::waitFor([] { return IsLogin::sharedManager()->isCar; }));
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
                app.screenshot(QStringLiteral("layout_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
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
                    app.screenshot(QStringLiteral("layout_%1_end").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
                }
                scroll->setValue(0);
            }
            problems.removeDuplicates();
            if (!problems.isEmpty())
                all << QStringLiteral("at %1:\n  %2").arg(width).arg(problems.join(QStringLiteral("\n  ")));
        }
        QVERIFY2(all.isEmpty(), qPrintable(all.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
