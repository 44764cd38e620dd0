/*
 * Drives the content pages through the application delegate's openURL and checks what each page
 * shows, sends and leaves behind. init runs before every test function and every data row, so each
 * one starts from a new AppHarness launched to the tab bar with only the root on the navigation
 * stack, and cleanup destroys it afterwards. open routes a link and then delivers pending events,
 * so the pushed screen is in place before the test reads it. openForm builds on open to reach the
 * application form, fill types its three fields, and requests are checked through the harness's
 * scripted server and its reply counters.
 */
#include "support/AccessibilityTree.h"
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "platform/AlertController.h"
#include "platform/NavigationController.h"
#include "platform/PictureButton.h"
#include "platform/Switch.h"
#include "platform/TextView.h"
#include "shell/AppDelegate.h"
#include "shell/ReplyTip.h"
#include "shops/QMAlert.h"
#include "shops/ShenQing.h"
#include "shops/ShopVC.h"
#include "shops/TipsVC.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The content pages reached through the application's URL scheme: the tips page, the
// franchise page and its application form, the placeholders and the promotional pop-up.
class TestContent : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // Returns the delegate's own answer to openURL, so callers can tell a refused link from a
    // taken one. The processEvents call afterwards delivers events posted while the link was
    // handled, so the navigation stack is settled before anyone inspects it.
    bool open(const QString &link)
    {
        const bool opened = m_app->delegate()->openURL(QUrl(link), QString());
        QCoreApplication::processEvents();
        return opened;
    }

    // The franchise page, then its form through "申请".
    ShenQing *openForm()
    {
        // Returns null unless the link was taken and ShopVC ended on top, so a test can QVERIFY
        // the result instead of clicking on a page that is not there.
        if (!open(QStringLiteral("velmorayangche://franchise")) || !m_app->top<ShopVC>())
            return nullptr;
        // The result of top<ShenQing>() is what tells the caller whether the "申请" button pushed
        // the form.
        m_app->click(m_app->button(QStringLiteral("申请")));
        return m_app->top<ShenQing>();
    }

    // Types the three fields in order: name, phone, adress. With an empty value the field stays
    // empty, which is how the empty-name and empty-address rows are built.
    void fill(ShenQing *form, const QString &name, const QString &phone, const QString &address)
    {
        m_app->type(form->name(), name);
        m_app->type(form->phone(), phone);
        m_app->type(form->adress(), address);
    }

private slots:
    void init()
    {
        // A fresh harness for every row means no alert, pushed screen or recorded request carries
        // over from an earlier row.
        m_app = std::make_unique<AppHarness>();
        m_app->launchToTabBar();
    }
    // Resetting the pointer destroys this harness before the next init makes another, so two
    // harnesses never exist at once.
    void cleanup() { m_app.reset(); }

    void linksOpenTheirPages_data()
    {
        // Each row pairs a link with the object name and the title of the screen it must push.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("title");
        QTest::newRow("tips") << QStringLiteral("velmorayangche://tips") << QStringLiteral("TipsVC")
                              << QStringLiteral("养车常识");
        QTest::newRow("franchise") << QStringLiteral("velmorayangche://franchise") << QStringLiteral("ShopVC")
                                   << QStringLiteral("我要加盟");
        QTest::newRow("traffic violations") << QStringLiteral("velmorayangche://peccancy")
                                            << QStringLiteral("PeccancyViewController") << QStringLiteral("违章查询");
        QTest::newRow("event") << QStringLiteral("velmorayangche://huodong") << QStringLiteral("HuoDongVC")
                               << QStringLiteral("活动详情");
    }
    void linksOpenTheirPages()
    {
        QFETCH(QString, link);
        QFETCH(QString, screen);
        QFETCH(QString, title);
        QVERIFY(open(link));
        ViewController *top = m_app->topScreen();
        QCOMPARE(top->objectName(), screen);
        QCOMPARE(top->title(), title);
        // Every page reached by link hides the tab bar and sits directly above the root, so the
        // stack holds exactly two controllers.
        QVERIFY(top->hidesBottomBarWhenPushed());
        QCOMPARE(m_app->navigation()->viewControllers().size(), 2);
    }

    void otherUrlsAreNotTaken_data()
    {
        // Links the delegate must refuse: an unknown host, a payment-return link on the same
        // scheme, and a known host under another scheme.
        QTest::addColumn<QString>("link");
        QTest::newRow("unknown page") << QStringLiteral("velmorayangche://nothing");
        QTest::newRow("payment return") << QStringLiteral("velmorayangche://safepay/?result=9000");
        QTest::newRow("other scheme") << QStringLiteral("elsewhere://tips");
    }
    void otherUrlsAreNotTaken()
    {
        QFETCH(QString, link);
        // A refused link returns false and pushes nothing, which leaves only the root on the
        // stack.
        QVERIFY(!open(link));
        QCOMPARE(m_app->navigation()->viewControllers().size(), 1);
    }

    void tipsPageShowsItsTextAndAsksTheTipsAddress_data()
    {
        // An empty configured value leaves the page on its default address. Otherwise the
        // tips/page config key is set to the server's base URL plus the path, and the GET must
        // reach exactly that path.
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("default address") << QString() << QByteArray("/API2/tips.php?method=getTips");
        QTest::newRow("configured address") << QStringLiteral("/content/tips.json") << QByteArray("/content/tips.json");
    }
    void tipsPageShowsItsTextAndAsksTheTipsAddress()
    {
        QFETCH(QString, configured);
        QFETCH(QByteArray, target);
        if (!configured.isEmpty())
            m_app->setConfig(QStringLiteral("tips/page"), m_app->server().baseUrl() + configured);
        QVERIFY(open(QStringLiteral("velmorayangche://tips")));
        auto *tips = m_app->top<TipsVC>();
        QVERIFY(tips);
        const QString text = tips->textview()->toPlainText();
        // The page's text is fixed content: 220 characters that start with three spaces and "雨天",
        // and it cannot be edited.
        QCOMPARE(text.size(), 220);
        QVERIFY(text.startsWith(QStringLiteral("   雨天")));
        QVERIFY(tips->textview()->isReadOnly());

        // target is turned into a QString with fromLatin1 only for the lookup; the recorded target
        // is then compared as raw bytes.
        QVERIFY(m_app->server().waitForRequest(QString::fromLatin1(target)));
        const RecordedRequest request = m_app->server().last(QString::fromLatin1(target));
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, target);
    }

    // Any field out of shape stops the form before it sends anything.
    void franchiseChecks_data()
    {
        // Rows one to three break only the phone (10 digits, 12 digits, and 11 characters with a
        // letter). Rows four and five pair a valid 11-digit phone with an empty name or an empty
        // address.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("address");
        QTest::newRow("10-digit phone") << QStringLiteral("张三") << QStringLiteral("1380000000")
                                        << QStringLiteral("济南市历下区");
        QTest::newRow("12-digit phone") << QStringLiteral("张三") << QStringLiteral("138000000001")
                                        << QStringLiteral("济南市历下区");
        QTest::newRow("11 characters, not all digits") << QStringLiteral("张三") << QStringLiteral("1380000000a")
                                                       << QStringLiteral("济南市历下区");
        QTest::newRow("empty name") << QString() << QStringLiteral("13800000000") << QStringLiteral("济南市历下区");
        QTest::newRow("empty address") << QStringLiteral("张三") << QStringLiteral("13800000000") << QString();
    }
    void franchiseChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, address);
        ShenQing *form = openForm();
        QVERIFY(form);
        fill(form, name, phone, address);
        m_app->click(form->postButton());
        // Read straight after the click with no wait, because a rejected form must not start a
        // request at all.
        QCOMPARE(pendingRequests(QStringLiteral("shop_jiameng")), 0);
        QVERIFY(m_app->alert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("内容填写不正确"));
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        m_app->tapAlert(QStringLiteral("确定"));
        // Dismissing the alert leaves the form on top with the typed phone still in it, so the
        // user can correct it in place.
        QCOMPARE(m_app->topScreen(), form);
        QCOMPARE(form->phone()->text(), phone);
    }

    // The has-shop answer follows the switch, and the label says which it is.
    void switchFlipsTheHasShopAnswer_data()
    {
        // The switch starts on. An even number of flips therefore shows "有" and sends hasshop 1,
        // and an odd number shows "无" and sends 0.
        QTest::addColumn<int>("flips");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QByteArray>("hasshop");
        QTest::newRow("never flipped") << 0 << QStringLiteral("有") << QByteArray("1");
        QTest::newRow("flipped once") << 1 << QStringLiteral("无") << QByteArray("0");
        QTest::newRow("flipped twice") << 2 << QStringLiteral("有") << QByteArray("1");
    }
    void switchFlipsTheHasShopAnswer()
    {
        QFETCH(int, flips);
        QFETCH(QString, label);
        QFETCH(QByteArray, hasshop);
        ShenQing *form = openForm();
        QVERIFY(form);
        for (int i = 0; i < flips; ++i)
            QTest::mouseClick(form->haveSwitch(), Qt::LeftButton);
        QCOMPARE(form->haveLabel()->text(), label);
        // isChecked must match the hasshop value that the request carries.
        QCOMPARE(form->haveSwitch()->isChecked(), hasshop == "1");

        // The name holds a space and an ampersand, and the address holds a space. This proves that
        // both are percent-encoded, because an unencoded & would split the form body into extra
        // pairs.
        fill(form, QStringLiteral("张 三&"), QStringLiteral("13800000000"), QStringLiteral("济南市历下区 1号"));
        m_app->click(form->postButton());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("shop_jiameng")));
        const RecordedRequest request = m_app->server().last(QStringLiteral("shop_jiameng"));
        QCOMPARE(request.path, QByteArray("/index.php/App/Api/shop_jiameng.html"));
        // The expected address is encoded by QUrl::toPercentEncoding with / and ? left literal.
        // The name's space must arrive as %20, not +.
        QCOMPARE(request.rawPairs(),
                 (QList<QByteArray>{"address=" + QUrl::toPercentEncoding(QStringLiteral("济南市历下区 1号"), "/?"),
                                    "hasshop=" + hasshop, "name=%E5%BC%A0%20%E4%B8%89%26",
                                    "phone=13800000000"}));
    }

    // Only "code" 0 is an accepted application; anything else keeps the form as it was.
    void franchiseReplies_data()
    {
        // message is the alert text expected after the reply, and accepted says whether the form
        // closes. A 500 status gives the harness's network-failure text even though the body reads
        // code 0.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("accepted");
        // Every 200 reply other than code 0 shares this text, including bodies that are not JSON
        // objects at all.
        const QString failed = QStringLiteral("提交失败，请重新提交");
        QTest::newRow("accepted") << QByteArray(R"({"code":0,"msg":"","data":""})") << 200
                                  << QStringLiteral("提交成功,请等待工作人员与您联系") << true;
        QTest::newRow("refused") << QByteArray(R"({"code":1,"msg":"申请信息不完整"})") << 200 << failed << false;
        QTest::newRow("no code") << QByteArray(R"({"msg":"ok"})") << 200 << failed << false;
        QTest::newRow("not JSON") << QByteArray("<html>502 Bad Gateway</html>") << 200 << failed << false;
        QTest::newRow("empty body") << QByteArray() << 200 << failed << false;
        QTest::newRow("an array") << QByteArray("[0]") << 200 << failed << false;
        QTest::newRow("server error") << QByteArray(R"({"code":0})") << 500 << ReplyTip::networkFailureMessage()
                                      << false;
    }
    void franchiseReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, accepted);
        // The scripted reply is set before the form opens, so the submission below receives it.
        m_app->server().respond(QStringLiteral("shop_jiameng"), ScriptedResponse::json(body, status));
        ShenQing *form = openForm();
        QVERIFY(form);
        // The QPointer becomes null when the form is deleted. That is how the accepted case proves
        // the form was closed and freed, not just hidden.
        QPointer<ShenQing> alive(form);
        fill(form, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("济南市历下区"));
        // One flip turns the switch to "无". The refused rows check that this label is still shown
        // after the reply.
        QTest::mouseClick(form->haveSwitch(), Qt::LeftButton);
        // The counter is created before the click, so it counts the single shop_jiameng reply this
        // submission causes.
        FinishedReplies finished;
        m_app->click(form->postButton());
        // The post button is disabled while the request is out, which keeps a second tap from
        // sending a second application.
        QVERIFY(!form->postButton()->isEnabled());
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("shop_jiameng")) == 1; }));

        // A null message expects no alert at all. Otherwise the alert must be up over the form,
        // with no title, before it is dismissed.
        if (message.isNull()) {
            QVERIFY(!m_app->alert());
        } else {
            QVERIFY(m_app->alert());
            QCOMPARE(m_app->alert()->title(), QString());
            QCOMPARE(m_app->alert()->message(), message);
            QCOMPARE(m_app->topScreen(), form);
            m_app->tapAlert(QStringLiteral("确定"));
        }
        // Accepted: after the alert, ShopVC is on top again and the form object is deleted, which
        // QTRY_VERIFY waits for.
        if (accepted) {
            QVERIFY(m_app->top<ShopVC>());
            QTRY_VERIFY(alive.isNull());
            return;
        }
        // Refused or failed: the form stays on top, is enabled again, and keeps every field and
        // the switch label exactly as entered.
        QCOMPARE(m_app->topScreen(), form);
        QVERIFY(form->postButton()->isEnabled());
        QCOMPARE(form->name()->text(), QStringLiteral("张三"));
        QCOMPARE(form->phone()->text(), QStringLiteral("13800000000"));
        QCOMPARE(form->adress()->text(), QStringLiteral("济南市历下区"));
        QCOMPARE(form->haveLabel()->text(), QStringLiteral("无"));
    }

    void touchOutsideTheFieldsEndsEditing()
    {
        ShenQing *form = openForm();
        QVERIFY(form);
        form->phone()->setFocus();
        QVERIFY(form->phone()->hasFocus());
        // The click lands in the middle of the form, 10 pixels above its bottom edge, away from
        // the text fields. It must take focus away from the phone field.
        QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(form->width() / 2, form->height() - 10));
        QVERIFY(!form->phone()->hasFocus());
    }

    // Every control of these pages has a name and a press action, and the road from the
    // franchise page to a sent application can be walked with assistive technology alone.
    void reachableByAssistiveTechnology()
    {
        // Each link is opened in turn and its page's accessibility tree must report no faults. The
        // link is prefixed to the joined faults, so a failure names its page. The franchise link
        // comes last, so its page is the one left for the presses that follow.
        for (const QString &link : {QStringLiteral("velmorayangche://tips"), QStringLiteral("velmorayangche://peccancy"),
                                    QStringLiteral("velmorayangche://promo"),
                                    QStringLiteral("velmorayangche://franchise")}) {
            QVERIFY(open(link));
            const QStringList faults = AccessibilityTree(m_app->window()).faults();
            QVERIFY2(faults.isEmpty(), qPrintable(link + QStringLiteral(": ") + faults.join(QStringLiteral("; "))));
        }
        // A new AccessibilityTree is built for each press, so it reflects the window as it stands
        // after the previous action.
        QVERIFY(AccessibilityTree(m_app->window()).press(QStringLiteral("关闭")));
        QVERIFY(AccessibilityTree(m_app->window()).press(QStringLiteral("申请")));
        QTRY_VERIFY(m_app->top<ShenQing>());
        auto *form = m_app->top<ShenQing>();
        // From here a single tree drives the whole form; the switch and the post button are
        // reached through it rather than through mouse events.
        const AccessibilityTree tree(m_app->window());
        QVERIFY2(tree.faults().isEmpty(), qPrintable(tree.faults().join(QStringLiteral("; "))));
        QVERIFY(tree.press(QStringLiteral("是否有店")));
        // QTRY allows the label to change after the press has returned.
        QTRY_COMPARE(form->haveLabel()->text(), QStringLiteral("无"));
        fill(form, QStringLiteral("张三"), QStringLiteral("13800000000"), QStringLiteral("济南市历下区"));
        QVERIFY(tree.press(QStringLiteral("提交")));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("shop_jiameng")));
        // hasshop 0 shows that the switch toggled by the accessible press is the one that reached
        // the request.
        QCOMPARE(m_app->server().last(QStringLiteral("shop_jiameng")).formValue(QStringLiteral("hasshop")),
                 QStringLiteral("0"));
    }

    // The pop-up covers the window; its picture closes it and runs the block, its close
    // control only closes it, and a picture tap without a block just closes.
    void promotionalPopUp_data()
    {
        // runs is how often the block must execute: once when the picture is tapped with a block
        // set, and zero times otherwise.
        QTest::addColumn<bool>("tapPicture");
        QTest::addColumn<bool>("withBlock");
        QTest::addColumn<int>("runs");
        QTest::newRow("picture") << true << true << 1;
        QTest::newRow("close control") << false << true << 0;
        QTest::newRow("picture, no block set") << true << false << 0;
    }
    void promotionalPopUp()
    {
        QFETCH(bool, tapPicture);
        QFETCH(bool, withBlock);
        QFETCH(int, runs);
        int ran = 0;
        // The pop-up is created without a parent argument; the checks below show it attaches
        // itself to the main window and fills it.
        QPointer<QMAlert> alert = new QMAlert;
        // The block captures the QPointer by reference so that, at the moment it runs, it can
        // check that the pop-up is already hidden or deleted. The picture therefore closes first
        // and runs the block second.
        if (withBlock)
            alert->block = [&ran, &alert] {
                QVERIFY(!alert || !alert->isVisible());
                ++ran;
            };
        QCOMPARE(alert->parentWidget(), m_app->window());
        QCOMPARE(alert->geometry(), m_app->window()->rect());
        // The picture is inset 40 on each side. Its top is 0.35 of its width and its height is
        // 1.37 of its width. In a 400-wide window, the picture is 320 wide, starts at y 112 and is
        // qRound(438.4) = 438 high.
        const int pictureWidth = m_app->window()->width() - 80;
        QCOMPARE(alert->imageView()->geometry(),
                 QRect(40, qRound(pictureWidth * 0.35), pictureWidth, qRound(pictureWidth * 1.37)));
        // The close control is centred 35 points below the picture.
        const QRect picture = alert->imageView()->geometry();
        // The 30 by 30 control is centred on the window's middle. With the 400-wide example its
        // centre is at 112 + 438 + 35 = 585, so it spans y 570 to 600.
        QCOMPARE(alert->closeButton()->geometry(),
                 QRect(qRound(m_app->window()->width() / 2.0) - 15, picture.y() + picture.height() + 35 - 15, 30, 30));

        if (tapPicture)
            QTest::mouseClick(alert->imageView(), Qt::LeftButton);
        else
            m_app->click(alert->closeButton());
        // Whichever control was used, the pop-up is hidden or gone by the time the click returns,
        // before runs is compared.
        QVERIFY(!alert || !alert->isVisible());
        QCOMPARE(ran, runs);
        // Hidden is not enough: QTRY waits for the pop-up to be deleted, and nothing may have been
        // pushed onto the stack.
        QTRY_VERIFY(alert.isNull());
        QCOMPARE(m_app->navigation()->viewControllers().size(), 1);
    }
};

QTEST_MAIN(TestContent)
#include "tst_content.moc"
