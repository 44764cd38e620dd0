#include "support/AppHarness.h"

#include "platform/AlertController.h"
#include "platform/LocationManager.h"
#include "platform/MapView.h"
#include "platform/NavigationController.h"
#include "platform/UrlOpener.h"
#include "shell/AppDelegate.h"
#include "shell/IsLogin.h"
#include "shell/ReplyTip.h"
#include "shell/Screens.h"
#include "shops/FindLocationViewController.h"
#include "shops/RescueViewController.h"
#include "shops/UserMap.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {
// Stored as the "username" default by a logged-in launch; the same value must come back as the
// report's "username" field.
const QString Token = QStringLiteral("token-rescue-0001");
// A fix in Jinan whose latitude is not a single-precision number.
const QString Fix = QStringLiteral("36.675123,117.000000");
} // namespace

// The two map screens: road rescue (the hot-line alert, the first fix's address, the rescue
// report and its replies) and the shop location (one pin, the navigation sheet, the map URLs).
class TestMaps : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // Both defaults give a logged-in user with the Jinan fix. An empty fix leaves "location/fixed"
    // unwritten, which is how the no-position-source cases are made.
    void launch(bool loggedIn = true, const QString &fix = Fix)
    {
        if (!fix.isEmpty())
            m_app->setConfig(QStringLiteral("location/fixed"), fix);
        if (loggedIn) {
            // The token and the UUID are stored under these keys and reappear as the "username"
            // and "uuid" pairs of every report sent while logged in.
            m_app->setStoredDefault(QStringLiteral("username"), Token);
            m_app->setStoredDefault(QStringLiteral("UUID"), QStringLiteral("device-1"));
        }
        m_app->launchToTabBar();
    }

    // Pushes without animation and hides the tab bar. It hands back the same pointer, so a call
    // can go straight on to the screen, as in push(new RescueViewController)->naviButton().
    template <class Screen> Screen *push(Screen *screen)
    {
        screen->setHidesBottomBarWhenPushed(true);
        m_app->navigation()->pushViewController(screen, false);
        return screen;
    }

    // Returns nullptr in three cases: the link is refused, the top screen is not a
    // RescueViewController, or its form is not shown. A single QVERIFY(rescue) in the caller
    // therefore covers all three.
    RescueViewController *openRescueForm()
    {
        if (!m_app->delegate()->openURL(QUrl(QStringLiteral("velmorayangche://rescuereport")), QString()))
            return nullptr;
        auto *rescue = m_app->top<RescueViewController>();
        return rescue && rescue->isFormShown() ? rescue : nullptr;
    }

    // The screen is built by class name from string parameters: "baidux" carries the longitude,
    // "baiduy" the latitude and "shopName" the pin title. qobject_cast yields nullptr if the
    // created screen is of another class.
    FindLocationViewController *openShop(const QString &longitude, const QString &latitude)
    {
        ViewController *screen = Screens::create(QStringLiteral("FindLocationViewController"),
                                                 {{QStringLiteral("baidux"), longitude},
                                                  {QStringLiteral("baiduy"), latitude},
                                                  {QStringLiteral("shopName"), QStringLiteral("岚舟洗车中心")}});
        return push(qobject_cast<FindLocationViewController *>(screen));
    }

    // Anything that depends on the user's position (the Baidu action, the geocoded address, the
    // report's coordinates) must wait here first. The fix can take up to 30 s to arrive.
    void waitForFix(UserMap *map) { QTRY_VERIFY_WITH_TIMEOUT(map->location().has_value(), 30000); }

private slots:
    // Each test function, and each data row, gets its own harness, so no screen, alert or recorded
    // request carries over.
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        // The harness goes first. The locale is then reset because mapUrls switches the default to
        // German.
        m_app.reset();
        QLocale::setDefault(QLocale::c());
        // The user's answer is the process's; the next launch asks again.
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::NotDetermined);
    }

    // "救援" offers the hot-line: its number grouped 3-4-4, "取消" before "呼叫", and the call
    // dials only the number's digits.
    void hotlineAlert_data()
    {
        // A null "setting" means the rescue number is left unconfigured, so the app's default is
        // used.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("dialled");
        // Eleven digits without separators are grouped 3-4-4. A number already written with a
        // hyphen is shown as written but dialled as its digits only. In the last row only "110"
        // survives, so nothing after the semicolon reaches the tel: URL.
        QTest::newRow("default number") << QString() << "186-0011-0122" << "tel:18600110122";
        QTest::newRow("configured mobile") << "13912345678" << "139-1234-5678" << "tel:13912345678";
        QTest::newRow("written with a hyphen") << "0531-88886666" << "0531-88886666" << "tel:053188886666";
        QTest::newRow("something to inject") << "110;phone-context=x" << "110;phone-context=x" << "tel:110";
    }
    void hotlineAlert()
    {
        QFETCH(QString, setting);
        QFETCH(QString, shown);
        QFETCH(QString, dialled);
        // The test checks isNull rather than isEmpty, so only the default row skips the setting.
        if (!setting.isNull())
            m_app->setConfig(QStringLiteral("phone/rescue"), setting);
        launch(false);
        auto *rescue = push(new RescueViewController);
        m_app->click(rescue->naviButton());
        QVERIFY(m_app->waitForAlert());
        AlertController *alert = m_app->alert();
        QCOMPARE(alert->title(), QStringLiteral("如需救援请致电"));
        QCOMPARE(alert->message(), shown);
        QCOMPARE(alert->actionTitles(), QStringList({QStringLiteral("取消"), QStringLiteral("呼叫")}));
        m_app->tapAlert(QStringLiteral("呼叫"));
        // openedUrls records every URL handed out, so this also proves that exactly one call was
        // placed.
        QCOMPARE(UrlOpener::shared().openedUrls(), QList<QUrl>{QUrl(dialled)});
        QCOMPARE(rescue->naviButton()->text(), QStringLiteral("救援"));
    }

    // With nothing on the device to take the link, the hot-line's number or the shop's place is
    // shown instead, so that the person can still use it.
    void linksNothingTakesAreShown_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("rescue call") << "呼叫" << "本机无法拨打电话，请手动拨打：\n18600110122";
        // The fallback message prints the shop's coordinates at six decimals from the configured
        // strings, 36.65 giving 36.650000. The URLs in mapUrls show the float-rounded 36.650002
        // instead.
        QTest::newRow("Apple Maps") << "苹果地图" << "本机无法打开地图，商家位置：\n岚舟洗车中心\n36.650000, 117.120000";
        QTest::newRow("Baidu Maps") << "百度地图" << "本机无法打开地图，商家位置：\n岚舟洗车中心\n36.650000, 117.120000";
    }
    void linksNothingTakesAreShown()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        // With the "baidumap" scheme installed, the navigation sheet offers the Baidu action,
        // which the third row needs.
        m_app->setConfig(QStringLiteral("apps/schemes"), QStringLiteral("baidumap"));
        launch(false);
        if (action == QStringLiteral("呼叫")) {
            m_app->click(push(new RescueViewController)->naviButton());
        } else {
            FindLocationViewController *shop = openShop(QStringLiteral("117.12"), QStringLiteral("36.65"));
            // The Baidu action is offered only once the user's position is known, so the fix is
            // awaited before the sheet opens.
            waitForFix(shop->map());
            m_app->click(m_app->button(QStringLiteral("导航")));
        }
        QVERIFY(m_app->waitForAlert());
        // Link handling is switched off only after the first alert is up. The tap below then still
        // makes exactly one open attempt, which is recorded, and the failure brings a second
        // alert.
        AppHarness::desktopTakesLinks(false);
        m_app->tapAlert(action);
        QCOMPARE(UrlOpener::shared().openedUrls().size(), 1);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        // The fallback alert offers only "确定", with nothing further to dial or open.
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
    }

    void cancelDialsNothing()
    {
        launch(false);
        auto *rescue = push(new RescueViewController);
        m_app->click(rescue->naviButton());
        QVERIFY(m_app->waitForAlert());
        // Cancelling must leave the opener's record empty; the number is never handed out.
        m_app->tapAlert(QStringLiteral("取消"));
        QVERIFY(UrlOpener::shared().openedUrls().isEmpty());
    }

    // The map follows the user; only the first fix is looked up, and its address fills the
    // form's position.
    void firstFixIsGeocodedAndFollowed()
    {
        launch(false);
        auto *rescue = push(new RescueViewController);
        // The address comes from the first fix; reverse geocoding can take up to the 30 s timeout.
        QTRY_COMPARE_WITH_TIMEOUT(rescue->nowLocationText(), QStringLiteral("山东省济南市"), 30000);
        MapView *map = rescue->map()->mapView();
        QVERIFY(map->showsUserLocation());
        // The map is centred on the fix as configured, so the latitude compares exactly at double
        // precision.
        QCOMPARE(map->centerCoordinate().latitude, 36.675123);

        // Moves the simulated source to a second position with a heading. The map must follow, and
        // the address must not change.
        LocationManager::moveSource({36.20, 120.45}, 90.0);   // Qingdao, heading east
        QTRY_COMPARE_WITH_TIMEOUT(map->userLocation()->location.latitude, 36.20, 30000);
        QCOMPARE(map->centerCoordinate().longitude, 120.45);
        QCOMPARE(map->userLocation()->heading, std::optional<double>(90.0));
        // The short wait gives any lookup of the second fix time to land. The text still showing
        // the first address proves that only the first fix was geocoded.
        QTest::qWait(50);
        QCOMPARE(rescue->nowLocationText(), QStringLiteral("山东省济南市"));

        rescue->showForm();
        // Opening the form copies the geocoded address into the position field.
        QCOMPARE(rescue->textField2()->text(), QStringLiteral("山东省济南市"));
        m_app->screenshot(QStringLiteral("rescue-form"));
    }

    // Denied: the alert says so and the map never shows the user.
    void deniedPermission()
    {
        launch();
        // Denial is set after launch but before the screen appears, so the screen finds it when it
        // starts locating and raises the alert.
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::Denied);
        auto *rescue = push(new RescueViewController);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("提示"));
        QCOMPARE(m_app->alert()->message(), QStringLiteral("无法定位当前位置"));
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        m_app->tapAlert(QStringLiteral("确定"));
        // After a denial the map holds no location service at all, not merely a stopped one.
        QVERIFY(!rescue->map()->locService());
        QVERIFY(!rescue->map()->mapView()->showsUserLocation());
    }

    // Without a fix (permission denied, or no position source at all) the report still goes
    // out, with the position the person typed and both coordinates 0.000000.
    void reportWithoutAFix_data()
    {
        QTest::addColumn<bool>("denied");
        QTest::newRow("permission denied") << true;
        QTest::newRow("no position source") << false;
    }
    void reportWithoutAFix()
    {
        QFETCH(bool, denied);
        // Logged in, but with no fixed source, so no position can ever arrive.
        launch(true, QString());
        if (denied)
            LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::Denied);
        RescueViewController *rescue = openRescueForm();
        QVERIFY(rescue);
        // Only the denied case raises the alert, and it must be dismissed before typing.
        if (denied)
            m_app->tapAlert(QStringLiteral("确定"));
        // With no location, both coordinates go out as 0.000000.
        QVERIFY(!rescue->map()->location());
        m_app->type(rescue->textField1(), QStringLiteral("爆胎"));
        m_app->type(rescue->textField2(), QStringLiteral("经十路与舜耕路路口"));
        m_app->click(m_app->button(QStringLiteral("发送救援信息")));
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("发送成功"));
        const QList<RecordedRequest> sent = m_app->server().requestsTo(QStringLiteral("reportRescue"));
        QCOMPARE(sent.size(), 1);
        // QCOMPARE on lists checks the order as well. The expected pairs are listed in
        // alphabetical key order, with the key spellings as sent.
        const QList<QPair<QString, QString>> expected{{"address", "经十路与舜耕路路口"}, {"latitude", "0.000000"},
                                                      {"longtitude", "0.000000"}, {"resean", "爆胎"},
                                                      {"username", Token}, {"uuid", "device-1"}};
        QCOMPARE(sent.first().formPairs(), expected);
    }

    // The report on the wire: the second server's request with its keys spelt as the server spells them and
    // the fix at single precision with six decimals.
    void reportOnTheWire()
    {
        launch();
        RescueViewController *rescue = openRescueForm();
        QVERIFY(rescue);
        // This waits for both the fix and its address, which fills the position field, so only the
        // reason is typed.
        waitForFix(rescue->map());
        QTRY_COMPARE_WITH_TIMEOUT(rescue->textField2()->text(), QStringLiteral("山东省济南市"), 30000);
        m_app->type(rescue->textField1(), QStringLiteral("车辆抛锚"));
        m_app->click(m_app->button(QStringLiteral("发送救援信息")));
        QVERIFY(m_app->waitForAlert());
        const QList<RecordedRequest> sent = m_app->server().requestsTo(QStringLiteral("reportRescue"));
        QCOMPARE(sent.size(), 1);
        // The request goes to rescue.php, with the method chosen by the query string.
        QCOMPARE(sent.first().target, QByteArray("/API2/rescue.php?method=reportRescue"));
        // The fix passes through single precision: 36.675123 becomes 36.675121 at six decimals,
        // while 117 is exact and stays 117.000000.
        const QList<QPair<QString, QString>> expected{{"address", "山东省济南市"}, {"latitude", "36.675121"},
                                                      {"longtitude", "117.000000"}, {"resean", "车辆抛锚"},
                                                      {"username", Token}, {"uuid", "device-1"}};
        QCOMPARE(sent.first().formPairs(), expected);
    }

    // Only "code" 0 is a report the server took: the form then empties and goes; any other
    // answer keeps what the user typed.
    void replyRules_data()
    {
        QTest::addColumn<ScriptedResponse>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("taken");
        QTest::newRow("code 0") << ScriptedResponse::ok() << "发送成功" << true;
        // A code sent as the text "0" counts the same as the number 0.
        QTest::newRow("code as text") << ScriptedResponse::json(R"({"code":"0"})") << "发送成功" << true;
        QTest::newRow("code 1") << ScriptedResponse::json(R"({"code":1,"msg":"x"})") << "发送失败" << false;
        QTest::newRow("no code") << ScriptedResponse::json(R"({"msg":"ok"})") << "发送失败" << false;
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>busy</html>") << "发送失败" << false;
        QTest::newRow("empty body") << ScriptedResponse::json("") << "发送失败" << false;
        // An HTTP error and a dropped connection show the shared network-failure text instead of
        // "发送失败".
        QTest::newRow("server error") << ScriptedResponse::json("{}", 500) << ReplyTip::networkFailureMessage()
                                      << false;
        QTest::newRow("connection dropped") << ScriptedResponse::dropped() << ReplyTip::networkFailureMessage()
                                            << false;
    }
    void replyRules()
    {
        QFETCH(ScriptedResponse, reply);
        QFETCH(QString, message);
        QFETCH(bool, taken);
        // The scripted reply is installed before launch, so the first report already gets it.
        m_app->server().respond(QStringLiteral("reportRescue"), reply);
        launch();
        RescueViewController *rescue = openRescueForm();
        QVERIFY(rescue);
        waitForFix(rescue->map());
        m_app->type(rescue->textField1(), QStringLiteral("没油了"));
        m_app->type(rescue->textField2(), QStringLiteral("二环东路"));
        // This is the same send button, found by its object name, so it can still be checked after
        // the form has gone.
        QPushButton *send = m_app->find<QPushButton>(QStringLiteral("sendButton"));
        m_app->click(send);
        QVERIFY(m_app->waitForAlert());
        // Every reply, success or failure, gives an alert without a title.
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), message);
        // The button is usable again after any reply, so a kept form can be sent once more.
        QVERIFY(send->isEnabled());
        QCOMPARE(rescue->isFormShown(), !taken);
        QCOMPARE(rescue->textField1()->text(), taken ? QString() : QStringLiteral("没油了"));
        QCOMPARE(rescue->textField2()->text(), taken ? QString() : QStringLiteral("二环东路"));
    }

    // Logged out, sending opens the login screen and the form keeps its texts; an empty field
    // sends nothing.
    void sendNeedsLoginAndBothTexts()
    {
        launch(false);
        RescueViewController *rescue = openRescueForm();
        QVERIFY(rescue);
        waitForFix(rescue->map());
        m_app->type(rescue->textField1(), QStringLiteral("爆胎"));
        m_app->type(rescue->textField2(), QStringLiteral("经十路"));
        m_app->click(m_app->button(QStringLiteral("发送救援信息")));
        // Polls with QTRY_COMPARE's default timeout until the login screen is on top.
        QTRY_COMPARE(m_app->topScreen()->objectName(), QStringLiteral("LoginViewController"));
        QCOMPARE(rescue->textField1()->text(), QStringLiteral("爆胎"));

        m_app->navigation()->popViewController(false);
        // Marks the user as logged in directly, without going through the login screen.
        IsLogin::sharedManager()->isLog = true;
        rescue->textField1()->clear();
        m_app->click(m_app->button(QStringLiteral("发送救援信息")));
        // Empty reason: after a short wait there is still no alert and no request, so the send was
        // dropped before reaching the network.
        QTest::qWait(50);
        QVERIFY(!m_app->alert());
        QVERIFY(m_app->server().requestsTo(QStringLiteral("reportRescue")).isEmpty());
    }

    // Location runs only while the map screen is on screen.
    void locationStopsWhileAway()
    {
        launch(false);
        auto *rescue = push(new RescueViewController);
        // Updating follows visibility: it stops when another screen covers the map and resumes
        // when the map returns to the top.
        QVERIFY(rescue->map()->locService()->isUpdating());
        push(new ViewController);
        QVERIFY(!rescue->map()->locService()->isUpdating());
        m_app->navigation()->popViewController(false);
        QVERIFY(rescue->map()->locService()->isUpdating());
    }

    // One purple, dropping pin titled with the shop's name, however often the screen comes back.
    void onePinPerShop()
    {
        launch(false);
        FindLocationViewController *shop = openShop(QStringLiteral("117.12"), QStringLiteral("36.65"));
        QVERIFY(shop);
        QCOMPARE(shop->title(), QStringLiteral("商家位置"));
        MapView *map = shop->map()->mapView();
        // Three covers and returns check that coming back to the screen never adds a second pin.
        for (int visit = 0; visit < 3; ++visit) {
            push(new ViewController);
            m_app->navigation()->popViewController(false);
        }
        QCOMPARE(map->annotations().size(), 1);
        // Each entry pairs an annotation with its view; first holds the title and coordinate,
        // second the pin's look.
        const auto pins = map->pinViews();
        QCOMPARE(pins.size(), 1);
        QCOMPARE(pins.first().first.title, QStringLiteral("岚舟洗车中心"));
        // The pin keeps the double coordinate, exactly 36.65, unlike the float-rounded value in
        // the map URLs.
        QCOMPARE(pins.first().first.coordinate.latitude, 36.65);
        QCOMPARE(pins.first().first.coordinate.longitude, 117.12);
        QCOMPARE(pins.first().second.reuseIdentifier, QStringLiteral("myAnnotation"));
        QCOMPARE(pins.first().second.pinColor, PinAnnotationView::Color::Purple);
        QVERIFY(pins.first().second.animatesDrop);
    }

    // "百度地图" only with the Baidu Maps scheme installed and the user's position known.
    void navigationSheet_data()
    {
        QTest::addColumn<QString>("schemes");
        QTest::addColumn<QString>("fix");
        QTest::addColumn<QStringList>("actions");
        // "取消" always comes last, after the map actions.
        const QStringList both{"苹果地图", "百度地图", "取消"};
        const QStringList apple{"苹果地图", "取消"};
        QTest::newRow("Baidu Maps installed") << "baidumap" << Fix << both;
        // The schemes setting is a comma-and-space list, and "baidumap" is still found when it is
        // not the only entry.
        QTest::newRow("among other apps") << "weixin, baidumap" << Fix << both;
        QTest::newRow("not installed") << "" << Fix << apple;
        QTest::newRow("position not known") << "baidumap" << "" << apple;
    }
    void navigationSheet()
    {
        QFETCH(QString, schemes);
        QFETCH(QString, fix);
        QFETCH(QStringList, actions);
        m_app->setConfig(QStringLiteral("apps/schemes"), schemes);
        launch(false, fix);
        FindLocationViewController *shop = openShop(QStringLiteral("117.12"), QStringLiteral("36.65"));
        // With no source there is no fix to wait for, so a short pause stands in before the sheet
        // is opened.
        if (!fix.isEmpty())
            waitForFix(shop->map());
        else
            QTest::qWait(50);
        m_app->click(m_app->button(QStringLiteral("导航")));
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->style(), AlertController::Style::ActionSheet);
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QString());
        QCOMPARE(m_app->alert()->actionTitles(), actions);
        m_app->tapAlert(QStringLiteral("取消"));
        // Cancelling the sheet opens no URL.
        QVERIFY(UrlOpener::shared().openedUrls().isEmpty());
    }

    // The URLs handed to the map apps: the shop at single precision, the user's fix as it is,
    // six decimals with a point in any locale, and the Baidu URL encoded as a query allows.
    void mapUrls_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("url");
        QTest::newRow("Apple Maps") << "苹果地图"
                                    << QByteArray("https://maps.apple.com/?saddr=Current%20Location"
                                                  "&daddr=36.650002,117.120003&dirflg=d");
        QTest::newRow("Baidu Maps")
            << "百度地图"
            << QByteArray("baidumap://map/direction?origin=latlng:36.675123,117.000000%7Cname:"
                          "%E5%BD%93%E5%89%8D%E4%BD%8D%E7%BD%AE&destination=latlng:36.650002,117.120003%7Cname:"
                          "%E7%9B%AE%E6%A0%87%E4%BD%8D%E7%BD%AE&mode=driving");
    }
    void mapUrls()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, url);
        // German formats decimals with a comma; the URLs must still use a point.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_app->setConfig(QStringLiteral("apps/schemes"), QStringLiteral("baidumap"));
        launch(false);
        FindLocationViewController *shop = openShop(QStringLiteral("117.12"), QStringLiteral("36.65"));
        waitForFix(shop->map());
        m_app->click(m_app->button(QStringLiteral("导航")));
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(action);
        QCOMPARE(UrlOpener::shared().openedUrls().size(), 1);
        // toEncoded is compared byte for byte, so the exact percent-encoding is checked.
        QCOMPARE(UrlOpener::shared().openedUrls().first().toEncoded(), url);
        QVERIFY(UrlOpener::shared().openedUrls().first().isValid());
    }

    // A shop record without a usable position gets no pin and no directions to nowhere.
    void shopWithoutPosition()
    {
        launch(false);
        // An empty longitude and a non-numeric latitude leave the shop with no usable position.
        FindLocationViewController *shop = openShop(QString(), QStringLiteral("abc"));
        QVERIFY(shop->map()->mapView()->annotations().isEmpty());
        // In that case "导航" brings a notice with a single "确定" instead of the navigation sheet.
        m_app->click(m_app->button(QStringLiteral("导航")));
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("暂无商家位置"));
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
    }
};

QTEST_MAIN(TestMaps)
#include "tst_maps.moc"
