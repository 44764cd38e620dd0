/*
 * Drives the garage screen against a scripted server in an AppHarness that init builds fresh for
 * each test. Every test starts with the stored token and three cars, and the picture for
 * "/logo.png" is green. The tests open MyCarViewController through LoginGate and wait for its
 * table to build the cells. Then they check each cell, the default-car confirmation and its
 * request, the reload after a car is chosen or added, and whether a referral code pushes
 * AddCarViewController. Tests that need another reply call respond() again, or hold() a path so
 * its request stays in flight.
 */
#include "CarModelSteps.h"

#include "support/AppHarness.h"
#include "support/ReplyCodes.h"
#include "support/RequestProbe.h"

#include "garage/AddCarViewController.h"
#include "garage/MyCarTableViewCell.h"
#include "garage/MyCarViewController.h"
#include "platform/TableView.h"
#include "orders/VIPViewController.h"
#include "platform/AlertController.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TabBarController.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace CarModelSteps;

// The garage: what each car shows, the default car, the VIP badge, the referral code and the
// list after a car was added.
class TestMyCar : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    // The token is stored as the "username" default and must come back as the "token" form value
    // in every request the garage sends.
    const QString m_token = QStringLiteral("0123456789abcdef0123456789abcdef");

    // The green picture served at "/logo.png"; carsShowTheirData waits for its colour in the
    // second car's logo.
    static QByteArray png(const QColor &color) { return ScriptedResponse::png(color); }

    // Three cars: the default one with a bundled logo and VIP, one with a remote logo, and one
    // whose logo names a picture file on this machine.
    QByteArray cars() const
    {
        // Writes a real 8x8 image, so the third car's logo names a file that exists on this
        // machine. carsShowTheirData still expects that logo to stay empty.
        const QString localFile = m_app->dataDir() + QStringLiteral("/logo.png");
        QImage(8, 8, QImage::Format_RGB32).save(localFile);
        // %1 becomes the server's base URL, so the second logo is fetched from the scripted
        // "/logo.png". %2 is the local file path. The three cars mix string and number values, and
        // the third has no car_name plus an extra "owner" key.
        return QStringLiteral(R"([
            {"car_id":"7","car_logo":"brand_dazhong","car_name":"大众 朗逸1.5L 自动","car_no":"鲁A12345","is_default":"1","is_vip":"1"},
            {"car_id":8,"car_logo":"%1/logo.png","car_name":"丰田 卡罗拉1.8L 双擎","car_no":"鲁B6K789","is_default":0,"is_vip":0},
            {"car_id":"9","car_logo":"%2","car_no":"京C00001","is_default":"0","is_vip":1,"owner":"x"}
        ])").arg(m_app->server().baseUrl(), localFile).toUtf8();
    }

    MyCarViewController *openGarage(const QString &referralCode = QString())
    {
        m_app->tabBar()->setSelectedIndex(2);
        auto *garage = new MyCarViewController;
        // The referral code is set before the push, so the garage already has it when it loads.
        // referralCodeOpensTheForm expects any form only after the list request.
        garage->setTuiGuangMa(referralCode);
        // With a username stored, the gate pushes the garage over the current top screen, as
        // carsShowTheirData checks.
        LoginGate::loginOrNO(m_app->topScreen(), garage);
        return garage;
    }

    static MyCarTableViewCell *cell(MyCarViewController *garage, int row)
    {
        // Gives null while the row has no built cell or the cell is not a MyCarTableViewCell.
        return qobject_cast<MyCarTableViewCell *>(garage->tableView()->cellForRow(row));
    }

    bool waitForCars(MyCarViewController *garage, int count)
    {
        // Done only when the row count matches and the last row's cell exists, so every earlier
        // cell can be read.
        return AppHarness::waitFor([=] { return garage->tableView()->model()->rowCount() == count && cell(garage, count - 1); });
    }

private slots:
    void init()
    {
        // Clears the shared logo cache, so a picture loaded by an earlier test cannot spare the
        // one "/logo.png" request that carsShowTheirData counts.
        ImageLoader::shared().clear();
        m_app = std::make_unique<AppHarness>();
        m_app->setStoredDefault(QStringLiteral("firstIn"), QStringLiteral("1"));
        m_app->setStoredDefault(QStringLiteral("username"), m_token);
        m_app->launch();
        // The default list reply; tests that need another answer replace it with respond() before
        // opening the garage.
        m_app->server().respond(QStringLiteral("car_manger"), ScriptedResponse::ok(cars()));
        ScriptedResponse logo;
        logo.body = png(Qt::green);
        logo.contentType = "image/png";
        m_app->server().respond(QStringLiteral("/logo.png"), logo);
    }

    // Destroys the harness and its screens before the next init builds a new one.
    void cleanup() { m_app.reset(); }

    void carsShowTheirData()
    {
        MyCarViewController *garage = openGarage();
        QCOMPARE(m_app->topScreen(), garage);
        QCOMPARE(garage->title(), QStringLiteral("我的车辆"));
        QVERIFY(waitForCars(garage, 3));
        // The list request carries exactly one form pair, the token.
        QCOMPARE(m_app->server().last(QStringLiteral("car_manger")).rawPairs(), QList<QByteArray>{"token=" + m_token.toLatin1()});

        MyCarTableViewCell *first = cell(garage, 0);
        MyCarTableViewCell *second = cell(garage, 1);
        MyCarTableViewCell *third = cell(garage, 2);
        QCOMPARE(first->carNumber()->text(), QStringLiteral("鲁A12345"));
        QCOMPARE(first->carType()->text(), QStringLiteral("大众 朗逸1.5L 自动"));
        // Car 8 came as a JSON number and is kept as the text "8".
        QCOMPARE(garage->dataArray().at(1).car_id, QStringLiteral("8"));
        QCOMPARE(third->carType()->text(), QString());

        // The default car: label, tick and a badge that works.
        QVERIFY(first->isDefaultLabel()->isVisibleTo(first));
        // The default label, the tick and the badge's enabled state follow is_default. The given
        // forms are "1", 0 and "0".
        QVERIFY(!second->isDefaultLabel()->isVisibleTo(second));
        QCOMPARE(first->isDefaultButton()->property("imageName").toString(), QStringLiteral("chooseYes"));
        QCOMPARE(second->isDefaultButton()->property("imageName").toString(), QStringLiteral("chooseNo"));
        QVERIFY(first->isVipButton()->isEnabled());
        QVERIFY(!second->isVipButton()->isEnabled());
        QVERIFY(!third->isVipButton()->isEnabled());
        QCOMPARE(first->isVipButton()->property("imageName").toString(), QStringLiteral("VIP黄"));
        QCOMPARE(second->isVipButton()->property("imageName").toString(), QStringLiteral("VIP灰"));
        // The badge picture follows is_vip: the number 1 gives "VIP黄" just like "1". The badge is
        // still disabled here because this car is not the default.
        QCOMPARE(third->isVipButton()->property("imageName").toString(), QStringLiteral("VIP黄"));

        // Logos: a bundled picture by name, a remote one after its placeholder, and never a
        // file of this machine.
        QCOMPARE(first->logeImageView()->pixmap().cacheKey(), Image::named(QStringLiteral("brand_dazhong")).cacheKey());
        // The remote logo counts as loaded once its top-left pixel has the green served at
        // "/logo.png".
        QVERIFY(AppHarness::waitFor([&] {
            return second->logeImageView()->pixmap().toImage().pixelColor(0, 0) == QColor(Qt::green);
        }));
        // The remote logo is fetched once for the whole screen.
        QCOMPARE(m_app->server().count(QStringLiteral("/logo.png")), 1);
        // The third car's logo names a local file that exists, yet the cell shows no picture.
        QVERIFY(third->logeImageView()->pixmap().isNull());
    }

    void remoteLogoShowsPlaceholderWhileLoading()
    {
        // Holding "/logo.png" keeps the cell showing its placeholder. The hold is released at the
        // end, so the reply can still come before cleanup.
        m_app->server().hold(QStringLiteral("/logo.png"));
        MyCarViewController *garage = openGarage();
        QVERIFY(waitForCars(garage, 3));
        QCOMPARE(cell(garage, 1)->logeImageView()->pixmap().toImage(), Image::named(QStringLiteral("add_car")).toImage());
        m_app->server().release(QStringLiteral("/logo.png"));
    }

    void onlyTheDefaultCarsBadgeOpensVip()
    {
        MyCarViewController *garage = openGarage();
        QVERIFY(waitForCars(garage, 3));
        // Tapping the second car's badge must push no VIP screen. Any alert it raises is
        // dismissed, so the next tap reaches the cell.
        m_app->click(cell(garage, 1)->isVipButton());
        QVERIFY(!m_app->top<VIPViewController>());
        if (AlertController *alert = m_app->alert())
            alert->tapAction(QStringLiteral("取消"));

        m_app->click(cell(garage, 0)->isVipButton());
        auto *vip = m_app->top<VIPViewController>();
        QVERIFY(vip);
        // The VIP screen hides the tab bar when pushed.
        QVERIFY(vip->hidesBottomBarWhenPushed());
    }

    // A refusal says "设置失败", a transfer that failed says the network failed; only a code
    // that means 0, or an answer without a code, reloads the list.
    void choosingTheDefaultCar_data()
    {
        QTest::addColumn<ScriptedResponse>("response");
        QTest::addColumn<QString>("message");   // empty: accepted, the list reloads
        const QString refused = QStringLiteral("设置失败");
        // Accepted rows are code 0 and a reply without a code. Refused rows are code 1 and a body
        // that is not JSON. HTTP 500 and a dropped connection give the network message instead.
        QTest::newRow("accepted") << ScriptedResponse::json(R"({"code":0,"msg":"","data":""})") << QString();
        QTest::newRow("refused") << ScriptedResponse::json(R"({"code":1,"msg":"车辆不存在","data":""})") << refused;
        QTest::newRow("no code") << ScriptedResponse::json(R"({"msg":""})") << QString();
        QTest::newRow("not JSON") << ScriptedResponse::json("ok") << refused;
        QTest::newRow("server error") << ScriptedResponse::json("{}", 500) << QStringLiteral("网络异常，请稍后重试");
        QTest::newRow("connection dropped") << ScriptedResponse::dropped() << QStringLiteral("网络异常，请稍后重试");
        // One more row for each shared reply code: only a code that counts as zero is accepted,
        // and any other is refused.
        for (const ReplyCode &code : replyCodes())
            QTest::addRow("code %s", code.name) << ScriptedResponse::json(code.reply("", "\"\""))
                                                << (code.zero ? QString() : refused);
    }
    void choosingTheDefaultCar()
    {
        QFETCH(ScriptedResponse, response);
        QFETCH(QString, message);
        // An empty expected message means the choice is accepted and the list reloads.
        const bool reloads = message.isEmpty();
        m_app->server().respond(QStringLiteral("set_default_car"), response);
        MyCarViewController *garage = openGarage();
        QVERIFY(waitForCars(garage, 3));
        // Cleared first, so a true value later proves the accepted choice set the shared refresh
        // flag.
        IsLogin::sharedManager()->refresh = false;

        // Row 1 is car 8, the one that is not default; tapping it asks for confirmation with
        // "设为默认车辆".
        QVERIFY(AppHarness::tapRow(garage->tableView(), 1));
        QVERIFY(m_app->alert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("设为默认车辆"));
        QCOMPARE(m_app->alert()->actionTitles(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
        m_app->tapAlert(QStringLiteral("取消"));
        // Cancelling sends no set_default_car request.
        QCOMPARE(pendingRequests(QStringLiteral("set_default_car")), 0);

        QVERIFY(AppHarness::tapRow(garage->tableView(), 1));
        // The probe counts finished replies for the waits below. It is made just before the tap,
        // so only the request sent by "确定" is counted.
        FinishedReplies finished;
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("set_default_car")) == 1; }));
        // The confirmed request carries car 8's id and the token, in that order.
        QCOMPARE(m_app->server().last(QStringLiteral("set_default_car")).rawPairs(),
                 (QList<QByteArray>{"car_id=8", "token=" + m_token.toLatin1()}));
        if (reloads) {
            QVERIFY(!m_app->alert());
            QVERIFY(IsLogin::sharedManager()->refresh);
            // A second car_manger request is the reload; the first was the garage's own load.
            QVERIFY(m_app->server().waitForRequest(QStringLiteral("car_manger"), 2));
            QVERIFY(waitForCars(garage, 3));
        } else {
            QVERIFY(m_app->alert());
            QCOMPARE(m_app->alert()->message(), message);
            QVERIFY(!IsLogin::sharedManager()->refresh);
            // On failure the list is not reloaded: no request is in flight and the server saw only
            // the first.
            QCOMPARE(pendingRequests(QStringLiteral("car_manger")), 0);
            QCOMPARE(m_app->server().count(QStringLiteral("car_manger")), 1);
        }
    }

    void reloadKeepsTheCarsUntilItsReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("rowsAfter");
        // A list wrapped as {"code":0,"data":[...]} replaces the three cars with one. A 500 reply
        // or an HTML body leaves all three.
        QTest::newRow("new list") << QByteArray(R"({"code":0,"data":[{"car_id":"7","car_no":"鲁A12345"}]})") << 200 << 1;
        QTest::newRow("server error") << QByteArray("{}") << 500 << 3;
        QTest::newRow("not JSON") << QByteArray("<html>") << 200 << 3;
    }
    void reloadKeepsTheCarsUntilItsReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, rowsAfter);
        MyCarViewController *garage = openGarage();
        QVERIFY(waitForCars(garage, 3));
        // The reload is held, so the old rows can be checked while its request is in flight.
        m_app->server().hold(QStringLiteral("car_manger"));
        m_app->server().respond(QStringLiteral("car_manger"), ScriptedResponse::json(body, status));
        garage->loadData();
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("car_manger"), 2));
        // While waiting for the reply the table still has three rows, and the last cell still
        // exists.
        QCOMPARE(garage->tableView()->model()->rowCount(), 3);
        QVERIFY(cell(garage, 2));

        FinishedReplies finished;
        m_app->server().release(QStringLiteral("car_manger"));
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("car_manger")) == 1; }));
        QVERIFY(waitForCars(garage, rowsAfter));
        // The first plate is "鲁A12345" in both cases: it is the first old car and the only new
        // one.
        QCOMPARE(cell(garage, 0)->carNumber()->text(), QStringLiteral("鲁A12345"));
    }

    // The list loads on its own: a failure leaves it empty and says nothing.
    void failedListLoadStaysSilent()
    {
        // The list loads as the garage opens; a 500 reply must show no alert and leave dataArray
        // empty.
        m_app->server().respond(QStringLiteral("car_manger"), ScriptedResponse::json("{}", 500));
        FinishedReplies finished;
        MyCarViewController *garage = openGarage();
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("car_manger")) == 1; }));
        QVERIFY(!m_app->alert());
        QCOMPARE(garage->dataArray().size(), 0);
    }

    void referralCodeOpensTheForm_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opens");
        // A four-character code pushes the form, while a three-character code or none keeps the
        // garage on top.
        QTest::newRow("4 characters") << QStringLiteral("VM13") << true;
        QTest::newRow("3 characters") << QStringLiteral("VM1") << false;
        QTest::newRow("none") << QString() << false;
    }
    void referralCodeOpensTheForm()
    {
        QFETCH(QString, code);
        QFETCH(bool, opens);
        MyCarViewController *garage = openGarage(code);
        // The form check runs only after the garage has asked for its list.
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("car_manger")));
        auto *form = m_app->top<AddCarViewController>();
        QCOMPARE(form != nullptr, opens);
        if (opens) {
            QCOMPARE(form->tuiGuangMa(), code);
            // The form is pushed over the garage, which stays at index 1 of the navigation stack.
            QCOMPARE(m_app->navigation()->viewControllers().at(1), garage);
        } else {
            QCOMPARE(m_app->topScreen(), garage);
        }
    }

    void addedCarReloadsTheGarage()
    {
        // The catalogue replies let chooseModel pick a model on the form.
        serveCatalogue(m_app->server());
        m_app->server().respond(QStringLiteral("add_user_car"),
                                ScriptedResponse::json(R"({"code":0,"msg":"添加成功","data":""})"));
        MyCarViewController *garage = openGarage();
        QVERIFY(waitForCars(garage, 3));
        // The garage's right navigation item is the "添加" button.
        auto *add = qobject_cast<QPushButton *>(garage->navigationItem()->rightItem());
        QVERIFY(add);
        QCOMPARE(add->text(), QStringLiteral("添加"));
        m_app->click(add);
        auto *form = m_app->top<AddCarViewController>();
        QVERIFY(form);
        // A form opened by "添加" gets no referral code.
        QVERIFY(form->tuiGuangMa().isEmpty());
        // Chooses the entries at indexes 0, 0 and 0.
        QVERIFY(chooseModel(*m_app, form, 0, 0, 0));
        IsLogin::sharedManager()->refresh = false;
        m_app->click(form->addCarButton());
        // A successful add raises an alert. Confirming it returns to the garage, sets the refresh
        // flag and reloads the list.
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->topScreen(), garage);
        QVERIFY(IsLogin::sharedManager()->refresh);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("car_manger"), 2));
    }
};

QTEST_MAIN(TestMyCar)
#include "tst_mycar.moc"
