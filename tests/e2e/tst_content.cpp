/*
 * Opens content pages through custom links passed to the delegate's openURL and checks each one
 * against the sandbox, either by what the sandbox prints or by what the app shows. The sandbox
 * lives for the whole test case, while each test gets a new AppHarness launched to the tab bar
 * with no stored session. initMain is static so that QTEST_MAIN can call it to prepare the web
 * engine before the application object exists.
 */
#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/PictureButton.h"
#include "platform/TextView.h"
#include "platform/WebEngine.h"
#include "shell/AppDelegate.h"
#include "shell/CustomPopAlertView.h"
#include "shops/QMAlert.h"
#include "shops/ShenQing.h"
#include "shops/ShopVC.h"
#include "shops/ShopViewController.h"
#include "shops/TipsVC.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

// The content pages against the real sandbox: the tips page, a franchise application the
// sandbox receives, the mall page rendered from the sandbox's HTML and pictures, and the two
// pop-ups. Each leaves a screenshot.
class TestContentRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    std::unique_ptr<AppHarness> m_app;

    bool open(const QString &link)
    {
        const bool opened = m_app->delegate()->openURL(QUrl(link), QString());
        // Runs pending events once, so whatever the link queued has happened before the caller
        // looks at the top screen.
        QCoreApplication::processEvents();
        return opened;
    }

    // Whether every picture of the page has arrived and has a size.
    static bool picturesLoaded(QWebEnginePage *page)
    {
        // Starts at -1 so that "no answer yet" is distinct from "not loaded".
        int state = -1;
        // The script yields the image count when every image is complete and has a width, and
        // false otherwise; toInt makes false 0. Three loaded images give 3 and pass, while one
        // broken image or a page with no images gives 0 and fails.
        page->runJavaScript(QStringLiteral("Array.from(document.images).every(i => i.complete && i.naturalWidth > 0)"
                                           " && document.images.length"),
                            [&state](const QVariant &result) { state = result.toInt(); });
        AppHarness::waitFor([&state] { return state >= 0; }, 10000);
        // If no answer arrives within 10000 ms, state stays at -1 and the result is false, so the
        // QTRY caller simply polls again.
        return state > 0;
    }

public:
    static void initMain() { WebEngine::prepare(); }

private slots:
    void initTestCase()
    {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), "velmora-sandbox did not start");
    }
    void cleanupTestCase() { m_sandbox.reset(); }

    void init()
    {
        m_app = std::make_unique<AppHarness>();
        m_app->useServer(m_sandbox->baseUrl());
        m_app->launchToTabBar();
    }
    void cleanup() { m_app.reset(); }

    void tipsPage()
    {
        QVERIFY(open(QStringLiteral("velmorayangche://tips")));
        auto *tips = m_app->top<TipsVC>();
        QVERIFY(tips);
        // The page's request is proven by its method name appearing in the sandbox output.
        QTRY_VERIFY(m_sandbox->output().contains(QStringLiteral("tips.getTips")));
        m_app->screenshot(QStringLiteral("e2e_tips"));
    }

    void franchiseApplicationReachesTheSandbox()
    {
        QVERIFY(open(QStringLiteral("velmorayangche://franchise")));
        QVERIFY(m_app->top<ShopVC>());
        m_app->click(m_app->button(QStringLiteral("申请")));
        auto *form = m_app->top<ShenQing>();
        QVERIFY(form);
        m_app->type(form->name(), QStringLiteral("王小明"));
        m_app->type(form->phone(), QStringLiteral("13912345678"));
        m_app->type(form->adress(), QStringLiteral("济南市历下区泉城路 88 号"));
        m_app->screenshot(QStringLiteral("e2e_franchise_form"));

        m_app->click(form->postButton());
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("提交成功,请等待工作人员与您联系"));
        m_app->screenshot(QStringLiteral("e2e_franchise_sent"));
        // Checked without waiting: by the time the success alert shows, the sandbox has already
        // printed the application.
        QVERIFY(m_sandbox->output().contains(
            QStringLiteral("franchise application #1: 王小明, 13912345678, 济南市历下区泉城路 88 号, has a shop")));
        m_app->tapAlert(QStringLiteral("确定"));
        // Confirming the alert must pop the form back to the franchise page.
        QTRY_VERIFY(m_app->top<ShopVC>());
    }

    // The promotional pop-up over the home page; its picture leads to the mall, which shows
    // the sandbox's page with its pictures.
    void promotionLeadsToTheMallPage()
    {
        QVERIFY(open(QStringLiteral("velmorayangche://promo")));
        QPointer<QMAlert> alert = m_app->window()->findChild<QMAlert *>();
        QVERIFY(alert);
        m_app->screenshot(QStringLiteral("e2e_promo_popup"));

        QTest::mouseClick(alert->imageView(), Qt::LeftButton);
        // The QPointer turns null once the pop-up has been deleted, which shows that tapping its
        // picture closed it.
        QTRY_VERIFY(alert.isNull());
        auto *mall = m_app->top<ShopViewController>();
        QVERIFY(mall);
        QSignalSpy loads(mall->webView(), &QWebEngineView::loadFinished);
        // Exactly one load must finish, and its argument must be true, which means success.
        QTRY_COMPARE_WITH_TIMEOUT(loads.size(), 1, 30000);
        QVERIFY(loads.first().first().toBool());
        QTRY_VERIFY_WITH_TIMEOUT(picturesLoaded(mall->webView()->page()), 30000);
        QTRY_COMPARE(mall->webView()->title(), QStringLiteral("岚舟商城"));
        m_app->screenshot(QStringLiteral("e2e_mall"));
    }

    void popUpOverTheWindow()
    {
        QList<int> pressed;
        QPointer<CustomPopAlertView> pop = CustomPopAlertView::showWithComplate(
            [&pressed](CustomPopAlertView *, int index) { pressed.append(index); });
        QVERIFY(pop);
        // Wait for the fade-in to end before the picture is taken.
        auto *fade = qobject_cast<QGraphicsOpacityEffect *>(pop->graphicsEffect());
        QVERIFY(fade);
        QTRY_COMPARE(fade->opacity(), 1.0);
        m_app->screenshot(QStringLiteral("e2e_pop_alert"));
        // The callback must run once, reporting index 1 for the button tagged 101, and the pop-up
        // must be deleted afterwards.
        QTest::mouseClick(pop->buttonWithTag(101), Qt::LeftButton);
        QTRY_VERIFY(pop.isNull());
        QCOMPARE(pressed, QList<int>{1});
    }
};

QTEST_MAIN(TestContentRoad)
#include "tst_content.moc"
