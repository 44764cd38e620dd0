#include "support/AppHarness.h"

#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/WebEngine.h"
#include "shell/AppDelegate.h"
#include "shell/AppLinks.h"
#include "shops/ShopViewController.h"
#include "shops/TipsVC.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

// The mall page: the second server's shop page in a real embedded web view, loaded once as the
// page opens and once more for each report that the network is back while it is on screen.
class TestMall : public QObject
{
    Q_OBJECT

public:
    // The web engine is set up before the application object exists.
    static void initMain() { WebEngine::prepare(); }

private slots:
    void reloadsOncePerNetworkNoticeWhileOnScreen()
    {
        AppHarness app;
        app.server().respond(QStringLiteral("/index.php/Weixin/shop/index.html"),
                             {200, QByteArray("<html><body><h1>mall</h1></body></html>"),
                              "text/html; charset=utf-8", {}});
        app.launchToTabBar();
        QVERIFY(app.delegate()->openURL(QUrl(QStringLiteral("velmorayangche://mall")), QString()));
        auto *mall = app.top<ShopViewController>();
        QVERIFY(mall);
        QCOMPARE(mall->title(), QStringLiteral("商城"));
        QCOMPARE(app.navigation()->navigationBar()->barStyle(), NavigationBar::Style::Black);
        QCOMPARE(app.navigation()->navigationBar()->backgroundImageName(), QStringLiteral("navibarback"));
        QCOMPARE(mall->navigationItem()->backTitle(), QStringLiteral("返回"));

        QSignalSpy loads(mall->webView(), &QWebEngineView::loadFinished);
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 30000);
        QCOMPARE(loads.first().first().toBool(), true);
        QCOMPARE(mall->webView()->url(), QUrl(app.server().baseUrl() + "/index.php/Weixin/shop/index.html"));
        QCOMPARE(app.server().count(QStringLiteral("Weixin/shop")), 1);
        QCOMPARE(app.server().last(QStringLiteral("Weixin/shop")).method, QByteArray("GET"));

        // The network comes back: one reload.
        Reachability::shared().report(Reachability::ReachableViaWiFi);
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 2, 30000);
        QCOMPARE(app.server().count(QStringLiteral("Weixin/shop")), 2);

        // Covered by another screen, the page no longer listens; back on top, it does again.
        QCOMPARE(NotificationCenter::defaultCenter().observerCount(AppDelegate::NetworkConnected), 1);
        AppLinks::push(new TipsVC);
        QCOMPARE(NotificationCenter::defaultCenter().observerCount(AppDelegate::NetworkConnected), 0);
        app.navigation()->popViewController(false);
        QCOMPARE(app.topScreen(), mall);
        QCOMPARE(NotificationCenter::defaultCenter().observerCount(AppDelegate::NetworkConnected), 1);
        QCOMPARE(loads.size(), 2);
    }
};

QTEST_MAIN(TestMall)
#include "tst_mall.moc"
