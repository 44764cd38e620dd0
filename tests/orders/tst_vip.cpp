#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "garage/CarModelSteps.h"

#include "account/LoginViewController.h"
#include "account/PersonHeaderView.h"
#include "account/PersonViewController.h"
#include "garage/AddCarViewController.h"
#include "garage/PickerView.h"
#include "orders/NewVIPViewController.h"
#include "orders/VIPViewController.h"
#include "payment/PayFixVC.h"
#include "platform/AlertController.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/TabBarController.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QTest>

// The two VIP pages: the tab's page and the page the garage and the booking open. Both sell
// the membership through the VIP order and the payment choice, and follow its payment.
class TestVip : public QObject
{
    Q_OBJECT

    static inline const QString Token = QStringLiteral("0123456789abcdef-vip");
    std::unique_ptr<AppHarness> m_app;

    enum class User { LoggedOut, WithoutCar, WithCar };

    // Starts the app and waits for the home data, which tell whether the user has a car.
    void launch(User user)
    {
        if (user != User::LoggedOut)
            m_app->setStoredDefault(QStringLiteral("username"), Token);
        m_app->server().respond(QStringLiteral("index_data"),
                                ScriptedResponse::json(user == User::WithCar
                                                           ? R"({"code":0,"data":{"car_info":{"car_no":"鲁A12345"}}})"
                                                           : R"({"code":0,"data":{"car_info":{}}})"));
        FinishedReplies finished;
        m_app->launchToTabBar();
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("index_data")) >= 1; }));
        QCOMPARE(IsLogin::sharedManager()->isCar, user == User::WithCar);
    }

    // The VIP page of either kind, on screen: the tab's root, or the page pushed over the home
    // page. Returns the page and its upgrade button.
    QPair<ViewController *, QPushButton *> openPage(bool tab)
    {
        if (tab) {
            m_app->tabBar()->setSelectedIndex(1);
            auto *page = m_app->top<NewVIPViewController>();
            return {page, page ? page->upgradeButton() : nullptr};
        }
        LoginGate::push(m_app->topScreen(), new VIPViewController);
        auto *page = m_app->top<VIPViewController>();
        return {page, page ? page->vipButton() : nullptr};
    }

    static QString nameOf(const ViewController *screen)
    {
        return screen->objectName().isEmpty() ? QString::fromLatin1(screen->metaObject()->className())
                                              : screen->objectName();
    }

    // Taps the upgrade and waits for the payment choice it opens.
    PayFixVC *placeOrder(QPushButton *button)
    {
        FinishedReplies finished;
        m_app->click(button);
        AppHarness::waitFor([&] { return m_app->top<PayFixVC>() != nullptr; });
        return m_app->top<PayFixVC>();
    }

    static void postListStatusChange() { NotificationCenter::defaultCenter().post(QStringLiteral("listStatusChange")); }

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup() { m_app.reset(); }

    void pages_data()
    {
        QTest::addColumn<bool>("tab");
        QTest::newRow("tab page") << true;
        QTest::newRow("pushed page") << false;
    }

    // Showing the VIP tab, without a tap, marks the home data stale; each showing again too.
    void vipTabMarksTheHomeDataStale()
    {
        launch(User::LoggedOut);
        QVERIFY(!IsLogin::sharedManager()->refresh);
        m_app->tabBar()->setSelectedIndex(1);
        QVERIFY(IsLogin::sharedManager()->refresh);
        FinishedReplies finished;
        m_app->tabBar()->setSelectedIndex(0);
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("index_data")) >= 1; }));
        QVERIFY(!IsLogin::sharedManager()->refresh);
        m_app->tabBar()->setSelectedIndex(1);
        QVERIFY(IsLogin::sharedManager()->refresh);
    }

    void loggedOutOpensLogin_data() { pages_data(); }
    void loggedOutOpensLogin()
    {
        QFETCH(bool, tab);
        launch(User::LoggedOut);
        auto [page, button] = openPage(tab);
        QVERIFY(button);
        m_app->click(button);
        QCOMPARE(nameOf(m_app->topScreen()), QStringLiteral("LoginViewController"));
        QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
    }

    // Without a car the tab's page offers the add-car form, which lets the upgrade through at
    // once; the other page only says so.
    void withoutACar_data() { pages_data(); }
    void withoutACar()
    {
        QFETCH(bool, tab);
        launch(User::WithoutCar);
        auto [page, button] = openPage(tab);
        m_app->click(button);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QString());
        QCOMPARE(m_app->alert()->message(), tab ? QStringLiteral("请添加车辆") : QStringLiteral("请先添加车辆"));
        QCOMPARE(m_app->alert()->actionTitles(), QStringList{QStringLiteral("确定")});
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
        if (!tab) {
            QCOMPARE(m_app->topScreen(), page);
            return;
        }
        auto *form = m_app->top<AddCarViewController>();
        QVERIFY(form);
        QVERIFY(form->hidesBottomBarWhenPushed());

        // A car the server takes lets the same upgrade through at once, before any home data.
        CarModelSteps::serveCatalogue(m_app->server());
        QVERIFY(CarModelSteps::chooseModel(*m_app, form, 1, 1, 1));
        form->carPicker()->selectRow(12, 0);
        form->carPicker()->selectRow(2, 1);
        m_app->type(form->carCardNumber(), QStringLiteral("12345"));
        m_app->type(form->carNumber(), QStringLiteral("A1B2C3"));
        m_app->server().respond(QStringLiteral("add_user_car"), ScriptedResponse::json(R"({"code":0,"msg":"添加成功"})"));
        IsLogin::sharedManager()->refresh = false;
        m_app->click(form->addCarButton());
        QVERIFY(m_app->waitForAlert());
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == page; }));
        QVERIFY(IsLogin::sharedManager()->isCar);
        QVERIFY(IsLogin::sharedManager()->refresh);
        m_app->server().respond(QStringLiteral("order_info_submit"),
                                ScriptedResponse::json(R"({"code":0,"data":{"order_id":"100007"}})"));
        QVERIFY(placeOrder(button));
    }

    // Logged in from 个人 before the home page has asked for the new user's data: the VIP
    // tab's upgrade asks for them first, holding the button meanwhile, and decides on the car
    // they name. A user with a car goes on to the payment choice, one without is told to add
    // one; a failed answer says so and a refused token asks for a login, neither selling nor
    // leading to the add-car form.
    void upgradeAfterALoginAsksForTheCar_data()
    {
        QTest::addColumn<ScriptedResponse>("homeData");   // the new user's
        QTest::addColumn<QString>("outcome");              // the screen opened, or the alert's message
        QTest::newRow("with a car") << ScriptedResponse::json(R"({"code":0,"data":{"car_info":{"car_no":"鲁A12345"}}})")
                                    << "PayFixVC";
        QTest::newRow("without a car") << ScriptedResponse::json(R"({"code":0,"data":{"car_info":{}}})") << "请添加车辆";
        QTest::newRow("server error") << ScriptedResponse::json("", 500) << "网络异常，请稍后重试";
        QTest::newRow("not JSON") << ScriptedResponse::json("<html>") << "服务器返回异常，请稍后重试";
        QTest::newRow("token refused") << ScriptedResponse::json(R"({"code":1,"data":{"car_info":{"car_no":"鲁A12345"}}})")
                                       << "LoginViewController";
    }
    void upgradeAfterALoginAsksForTheCar()
    {
        QFETCH(ScriptedResponse, homeData);
        QFETCH(QString, outcome);
        launch(User::LoggedOut);
        m_app->server().respondWith(QStringLiteral("index_data"), [homeData](const RecordedRequest &request) {
            return request.formValue(QStringLiteral("token")) == Token
                       ? homeData
                       : ScriptedResponse::json(R"({"code":0,"data":{"car_info":{}}})");
        });
        m_app->server().respond(QStringLiteral("login_user"), ScriptedResponse::ok('"' + Token.toUtf8() + '"'));
        m_app->server().respond(QStringLiteral("order_info_submit"),
                                ScriptedResponse::json(R"({"code":0,"data":{"order_id":"100007"}})"));

        m_app->click(m_app->tabBar()->tabButton(2));
        auto *person = m_app->top<PersonViewController>();
        QVERIFY(person);
        m_app->click(person->headerView()->nameLabel());
        auto *login = m_app->top<LoginViewController>();
        QVERIFY(login);
        m_app->type(login->username(), QStringLiteral("13800000000"));
        m_app->type(login->password(), QStringLiteral("velmora123"));
        m_app->click(login->loginButton());
        QVERIFY(AppHarness::waitFor([&] { return m_app->topScreen() == person; }));
        QVERIFY(IsLogin::sharedManager()->isLog);
        QVERIFY(!IsLogin::sharedManager()->isCar);

        m_app->click(m_app->tabBar()->tabButton(1));
        auto *page = m_app->top<NewVIPViewController>();
        QVERIFY(page);
        QPushButton *button = page->upgradeButton();
        const auto askedForTheUser = [this] {
            int asked = 0;
            for (const RecordedRequest &request : m_app->server().requestsTo(QStringLiteral("index_data")))
                asked += request.formValue(QStringLiteral("token")) == Token;
            return asked;
        };
        QCOMPARE(askedForTheUser(), 0);
        m_app->server().hold(QStringLiteral("index_data"));
        m_app->click(button);
        QVERIFY(!m_app->alert());
        QVERIFY(!button->isEnabled());
        m_app->click(button);
        QVERIFY(AppHarness::waitFor([&] { return askedForTheUser() == 1; }));
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
        m_app->server().release(QStringLiteral("index_data"));

        if (outcome.endsWith(QLatin1String("Controller")) || outcome == QLatin1String("PayFixVC")) {
            QVERIFY(AppHarness::waitFor([&] {
                const ViewController *top = m_app->topScreen();
                return top && nameOf(top) == outcome;
            }));
            QVERIFY(!m_app->alert());
        } else {
            QVERIFY(m_app->waitForAlert());
            QCOMPARE(m_app->alert()->message(), outcome);
            m_app->tapAlert(QStringLiteral("确定"));
        }
        QCOMPARE(askedForTheUser(), 1);
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), outcome == QLatin1String("PayFixVC") ? 1 : 0);
        QCOMPARE(IsLogin::sharedManager()->isLog, outcome != QLatin1String("LoginViewController"));
        // Only a user the server says has no car is led to the add-car form.
        QCOMPARE(m_app->top<AddCarViewController>() != nullptr, outcome == QStringLiteral("请添加车辆"));
        QVERIFY(button->isEnabled());
    }

    void upgradeWithACar_data() { pages_data(); }
    void upgradeWithACar()
    {
        QFETCH(bool, tab);
        launch(User::WithCar);
        auto [page, button] = openPage(tab);
        IsLogin::sharedManager()->refresh = false;

        // The button waits for the answer: a second tap meanwhile places no second order.
        m_app->server().hold(QStringLiteral("order_info_submit"));
        m_app->server().respond(QStringLiteral("order_info_submit"),
                                ScriptedResponse::json(R"({"code":0,"msg":"下单成功","data":{"order_id":"100007"}})"));
        m_app->click(button);
        QVERIFY(!button->isEnabled());
        m_app->click(button);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
        QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).rawPairs(),
                 (QList<QByteArray>{"token=" + Token.toLatin1(), "type=vip"}));
        // Only the tab's page marks the home data stale on the tap.
        QCOMPARE(IsLogin::sharedManager()->refresh, tab);
        m_app->server().release(QStringLiteral("order_info_submit"));
        QVERIFY(AppHarness::waitFor([&] { return m_app->top<PayFixVC>() != nullptr; }));
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 1);
        QCOMPARE(m_app->top<PayFixVC>()->orderid(), QStringLiteral("100007"));
        QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
        QCOMPARE(page->property("orderid").toString(), QStringLiteral("100007"));
        QVERIFY(button->isEnabled());

        // A second order replaces the first.
        m_app->navigation()->popViewController(false);
        m_app->server().respond(QStringLiteral("order_info_submit"),
                                ScriptedResponse::json(R"({"code":0,"msg":"下单成功","data":{"order_id":100008}})"));
        QVERIFY(placeOrder(button));
        QCOMPARE(page->property("orderid").toString(), QStringLiteral("100008"));
    }

    // A refusal shows the server's reason; an answer without an order id opens nothing.
    void refusedUpgrade_data()
    {
        QTest::addColumn<bool>("tab");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("tab, refused") << true << QByteArray(R"({"code":1,"msg":"您已是VIP会员"})") << QStringLiteral("您已是VIP会员");
        QTest::newRow("pushed, refused") << false << QByteArray(R"({"code":2,"msg":"请先添加车辆"})") << QStringLiteral("请先添加车辆");
        QTest::newRow("no code, no id") << true << QByteArray(R"({"msg":""})") << QStringLiteral("服务器返回异常，请稍后重试");
        QTest::newRow("not JSON") << false << QByteArray("") << QStringLiteral("服务器返回异常，请稍后重试");
    }
    void refusedUpgrade()
    {
        QFETCH(bool, tab);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        launch(User::WithCar);
        auto [page, button] = openPage(tab);
        m_app->server().respond(QStringLiteral("order_info_submit"), ScriptedResponse::json(reply));
        m_app->click(button);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->message(), message);
        QCOMPARE(m_app->topScreen(), page);
        QVERIFY(page->property("orderid").toString().isEmpty());
        QVERIFY(button->isEnabled());
    }

    // Once the server says the order is paid, "支付成功" shows once, and "确定" returns to the
    // root of the stack (from the booking's VIP page, past the booking).
    void paidOnce_data() { pages_data(); }
    void paidOnce()
    {
        QFETCH(bool, tab);
        launch(User::WithCar);
        if (!tab)
            LoginGate::push(m_app->topScreen(), new ViewController);   // the booking below
        auto [page, button] = openPage(tab);

        // Nothing is asked before an order was placed.
        postListStatusChange();
        QCOMPARE(pendingRequests(QStringLiteral("is_pay_success")), 0);

        m_app->server().respond(QStringLiteral("order_info_submit"),
                                ScriptedResponse::json(R"({"code":0,"data":{"order_id":"100007"}})"));
        QVERIFY(placeOrder(button));
        // The page asks only while it is shown.
        postListStatusChange();
        QCOMPARE(pendingRequests(QStringLiteral("is_pay_success")), 0);
        m_app->navigation()->popViewController(false);
        QCOMPARE(m_app->topScreen(), page);

        m_app->server().respondOnce(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":1})"));
        m_app->server().respond(QStringLiteral("is_pay_success"), ScriptedResponse::json(R"({"code":0,"data":2})"));
        FinishedReplies finished;
        postListStatusChange();
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("is_pay_success")) == 1; }));
        QVERIFY(!m_app->alert());
        QCOMPARE(m_app->server().last(QStringLiteral("is_pay_success")).rawPairs(),
                 (QList<QByteArray>{"order_id=100007", "token=" + Token.toLatin1()}));

        // Two returns in a row bring one "支付成功".
        postListStatusChange();
        postListStatusChange();
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("is_pay_success")) == 3; }));
        QVERIFY(m_app->alert());
        QCOMPARE(AlertController::presented().size(), 1);
        QCOMPARE(m_app->alert()->message(), QStringLiteral("支付成功"));
        m_app->tapAlert(QStringLiteral("确定"));
        QVERIFY(AppHarness::waitFor([&] { return m_app->navigation()->viewControllers().size() == 1; }));

        // The paid order is forgotten.
        postListStatusChange();
        QCOMPARE(pendingRequests(QStringLiteral("is_pay_success")), 0);
        QVERIFY(!m_app->alert());
    }

    // The page's picture is the one the server names, over the bundled placeholder, which
    // stays when there is none.
    void vipPicture_data()
    {
        QTest::addColumn<QString>("reply");   // %1 is the fake server's address
        QTest::addColumn<bool>("shown");
        QTest::newRow("picture") << QStringLiteral(R"({"code":0,"data":{"pic_path":"%1/vip.png"}})") << true;
        QTest::newRow("code not looked at") << QStringLiteral(R"({"code":1,"data":{"pic_path":"%1/vip.png"}})") << true;
        QTest::newRow("no picture") << QStringLiteral(R"({"code":0,"data":{"pic_path":""}})") << false;
        QTest::newRow("missing picture") << QStringLiteral(R"({"code":0,"data":{"pic_path":"%1/missing.png"}})") << false;
        QTest::newRow("not JSON") << QStringLiteral("<html>") << false;
    }
    void vipPicture()
    {
        QFETCH(QString, reply);
        QFETCH(bool, shown);
        reply.replace(QStringLiteral("%1"), m_app->server().baseUrl());
        m_app->server().respond(QStringLiteral("get_vip_pic"), ScriptedResponse::json(reply.toUtf8()));
        m_app->server().respond(QStringLiteral("/vip.png"), ScriptedResponse::picture(Qt::green));
        m_app->server().respond(QStringLiteral("/missing.png"), ScriptedResponse::json("", 404));
        launch(User::WithCar);
        FinishedReplies finished;
        auto [page, button] = openPage(false);
        Q_UNUSED(button)
        QLabel *picture = qobject_cast<VIPViewController *>(page)->bkimageView();
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_vip_pic")));
        QCOMPARE(m_app->server().last(QStringLiteral("get_vip_pic")).body, QByteArray());
        QVERIFY(AppHarness::waitFor([&] { return finished.count(QStringLiteral("get_vip_pic")) == 1; }));
        if (shown) {
            QVERIFY(AppHarness::waitFor([&] {
                const QImage image = picture->pixmap().toImage();
                return !image.isNull() && image.pixelColor(image.width() / 2, image.height() / 2) == QColor(Qt::green);
            }));
            return;
        }
        QTest::qWait(50);
        QCOMPARE(picture->pixmap().cacheKey(), Image::named(QStringLiteral("升级VIP")).cacheKey());
    }
};

QTEST_MAIN(TestVip)
#include "tst_vip.moc"
