#include "support/AccessibilityTree.h"
#include "support/AppHarness.h"
#include "support/RequestProbe.h"
#include "support/TabStops.h"

#include "insurance/InsuranceFixtures.h"

#include "account/MyFavouriteViewController.h"
#include "account/PersonViewController.h"
#include "account/ShowImageView.h"
#include "account/StateTitleButton.h"
#include "account/ZhuCeViewController.h"
#include "booking/YuYueViewController.h"
#include "forum/FaTieVC.h"
#include "forum/MeLunTanVC.h"
#include "forum/ScrollewVC.h"
#include "forum/TalkVC.h"
#include "forum/KWInputBar.h"
#include "forum/WritingDetail.h"
#include "garage/AddCarViewController.h"
#include "garage/ChooseCarViewController.h"
#include "garage/CarPickerList.h"
#include "garage/PickerView.h"
#include "insurance/DetailNsuranceCell.h"
#include "insurance/NsuranceViewController.h"
#include "insurance/XZCollCell.h"
#include "orders/BaoYangListViewController.h"
#include "orders/PingLunViewController.h"
#include "orders/RatingControl.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/RefreshFooter.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "shops/AnnuallyViewController.h"
#include "shops/DetailCareViewController.h"
#include "shops/JiYouCell.h"
#include "shops/QMAlert.h"
#include "platform/AlertController.h"
#include "platform/DatePicker.h"
#include "platform/PageControl.h"
#include "platform/TabBarController.h"
#include "shell/IsLogin.h"
#include "shell/LoginGate.h"
#include "shell/Screens.h"
#include "shell/WellcomeViewController.h"

#include <QAbstractItemView>
#include <QToolButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

// What assistive technology finds on each screen: every control a person can tap has a name
// and a press action, and pressing controls by name walks the same roads a tap does.
class TestAccessibility : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;

    // Checks that every control on screen has a name and a press action, then presses the
    // one with this name (waiting for it while a reply may still bring it).
    void press(const QString &name)
    {
        QTest::qWaitFor([&] { return AccessibilityTree(m_app->window()).press(name, AccessibilityTree::Dry); });
        const AccessibilityTree tree(m_app->window());
        const QStringList faults = tree.faults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY2(tree.press(name), qPrintable(QStringLiteral("nothing to press named \"%1\" among: %2")
                                                  .arg(name, tree.names().join(QStringLiteral(", ")))));
    }

    // Presses each step's name ("name>Screen") and waits for that screen to be on top.
    void follow(const QStringList &steps)
    {
        for (const QString &step : steps) {
            press(step.section(QLatin1Char('>'), 0, 0));
            if (QTest::currentTestFailed())
                return;
            const QString outcome = step.section(QLatin1Char('>'), 1);
            if (outcome.startsWith(QLatin1String("alert:")))
                QTRY_COMPARE(m_app->alert() ? m_app->alert()->message() : QString(), outcome.mid(6));
            else
                QTRY_COMPARE(topScreenClass(), outcome);
        }
    }

    // What the window shows has every control named and pressable, no unnamed Tab stop and
    // nothing out of sight that Tab or a screen reader would still find.
    void inspect(const QString &where)
    {
        const AccessibilityTree tree(m_app->window());
        const QStringList problems = tree.faults() + tree.unnamedStops() + tree.outOfReach();
        QVERIFY2(problems.isEmpty(), qPrintable(where + QStringLiteral(": ") + problems.join(QStringLiteral("; "))));
    }

    // The layer is met as a dialog with this name, and the control named `inside` lies in it.
    void isDialog(QWidget *layer, const QString &name, const QString &inside)
    {
        const AccessibilityTree tree(m_app->window());
        const AccessibilityTree::Element *node = nullptr;
        for (const AccessibilityTree::Element &element : tree.elements())
            if (element.object() == layer)
                node = &element;
        QVERIFY2(node, qPrintable(name));
        QCOMPARE(int(node->role), int(QAccessible::Dialog));
        QCOMPARE(node->name, name);
        const AccessibilityTree::Element *control = tree.find(inside);
        QVERIFY2(control, qPrintable(inside));
        bool within = false;
        for (QAccessibleInterface *up = control->node->parent(); up && !within; up = up->parent())
            within = up->object() == layer;
        QVERIFY2(within, qPrintable(inside + QStringLiteral(" lies outside ") + name));
    }

    // The element of this name has this role, and a press action only if pressable.
    void verifyElement(const QString &name, QAccessible::Role role, bool pressable)
    {
        const AccessibilityTree tree(m_app->window());
        const AccessibilityTree::Element *element = tree.find(name);
        QVERIFY2(element, qPrintable(QStringLiteral("nothing named \"%1\" among: %2")
                                         .arg(name, tree.names().join(QStringLiteral(", ")))));
        QCOMPARE(element->role, role);
        QCOMPARE(element->canPress(), pressable);
    }

    // The name assistive technology gives the widget, or "(not found)".
    QString nameOf(const QObject *widget) const
    {
        const AccessibilityTree tree(m_app->window());
        for (const AccessibilityTree::Element &element : tree.elements())
            if (element.object() == widget)
                return element.name;
        return QStringLiteral("(not found)");
    }

    // Opens a screen over the person tab, logged in.
    template <class T> T *openOverPersonTab(ViewController *screen)
    {
        m_app->tabBar()->setSelectedIndex(2);
        LoginGate::push(m_app->topScreen(), screen);
        return qobject_cast<T *>(m_app->topScreen());
    }

    // Opens one of the screens walked by Tab below, with enough rows that its lists run past
    // the window; tells which widgets Tab must reach there and which it must pass over.
    struct Walked
    {
        QList<QWidget *> reached;
        QList<QWidget *> passedOver;   // with everything inside them
    };
    Walked openForTab(const QString &screen)
    {
        const auto orders = [](int count) {
            QByteArray list;
            for (int i = 1; i <= count; ++i)
                list += (i > 1 ? "," : "") + QStringLiteral(R"({"order_id":"%1","order_sn":"VM%1","add_time_str":"2026-12-01",
                    "shifu_price":"30.00","car_info":{"car_no":"鲁A%1"},"shop_info":{"shop_name":"店%1","shop_tel":"0531"}})")
                                                  .arg(i)
                                                  .toUtf8();
            return ScriptedResponse::ok("[" + list + "]");
        };
        const auto posts = [](int count) {
            QByteArray list;
            for (int i = 1; i <= count; ++i)
                list += (i > 1 ? "," : "") + QStringLiteral(R"({"id":"%1","title":"帖子 %1","content":"正文",
                    "username":"13812345678","time":"2026-12-01"})").arg(i).toUtf8();
            return ScriptedResponse::json("[" + list + "]");
        };
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        Walked walked;
        if (screen.startsWith(QLatin1String("person"))) {
            m_app->tabBar()->setSelectedIndex(2);
            auto *person = m_app->top<PersonViewController>();
            if (!person || !QTest::qWaitForWindowActive(m_app->window()))
                return walked;
            if (screen.endsWith(QLatin1String("more"))) {
                // The other page, chosen with the keyboard on its tab button.
                person->button3()->setFocus(Qt::TabFocusReason);
                m_app->pressKey(Qt::Key_Space);
                if (!AppHarness::waitFor([person] {
                        return person->scrollView()->contentOffset().x() == person->scrollView()->width();
                    }))
                    return walked;
                walked.reached = {person->button1(), person->button3(), person->tableView3()};
                walked.passedOver = {person->tableView1()};
            } else {
                walked.reached = {person->button1(), person->button3(), person->tableView1()};
                walked.passedOver = {person->tableView3()};
            }
        } else if (screen == QLatin1String("maintenance orders")) {
            m_app->server().respondWith(QStringLiteral("get_user_orders_list"), [orders](const RecordedRequest &request) {
                return request.formValue(QStringLiteral("p")) == QLatin1String("1") ? orders(8) : orders(0);
            });
            m_app->tabBar()->setSelectedIndex(2);
            auto *list = qobject_cast<BaoYangListViewController *>(Screens::create(QStringLiteral("BaoYangListViewController")));
            LoginGate::push(m_app->topScreen(), list);
            if (!AppHarness::waitFor([list] { return list->tableView1()->cellForRow(0) && list->tableView2()->cellForRow(0); }))
                return walked;
            walked.reached = {list->tableView1()};
            walked.passedOver = {list->tableView1()->tableFooterView(), list->tableView2()};
        } else if (screen == QLatin1String("forum")) {
            m_app->server().respond(QStringLiteral("/forum/threads.php"), posts(8));
            m_app->server().respond(QStringLiteral("/forum/mythreads.php"), posts(2));
            auto *forum = new ScrollewVC;
            LoginGate::push(m_app->topScreen(), forum);
            if (!AppHarness::waitFor([forum] { return forum->talk()->dataArray().size() == 8 && forum->mine()->dataArray().size() == 2; }))
                return walked;
            walked.reached = {forum->button1(), forum->button3(), forum->talk()->tableView()};
            walked.passedOver = {forum->talk()->tableView()->tableFooterView(), forum->mine()};
        } else if (screen == QLatin1String("annual inspection")) {
            m_app->server().respond(QStringLiteral("get_nianshen_list"), ScriptedResponse::ok(
                R"({"nianshen_list":[{"shop_id":"5","shop_name":"审车站","shop_addr":"路5号","distance_str":"2km"}]})"));
            IsLogin::sharedManager()->cityid = QStringLiteral("137");
            auto *inspection = new AnnuallyViewController;
            LoginGate::push(m_app->topScreen(), inspection);
            if (!AppHarness::waitFor([inspection] { return inspection->tableView()->model()->rowCount() == 1; }))
                return walked;
            walked.reached = {inspection->button1(), inspection->button2(), inspection->button3(), inspection->tableView()};
            for (const char *notes : {"notesText", "documentsText"})
                walked.passedOver.append(inspection->findChild<QWidget *>(QLatin1String(notes)));
        } else if (screen == QLatin1String("post detail")) {
            m_app->server().respond(QStringLiteral("/forum/replies.php"), ScriptedResponse::json(
                R"({"huifu":[{"name":"abcdefgh","content":"第一条回复","time":"12-01"},{"name":"abcdefgh","content":"第二条回复","time":"12-02"}]})"));
            auto *detail = new WritingDetail;
            detail->idStr = QStringLiteral("1017");
            detail->username = QStringLiteral("abcdefgh");
            detail->titleText = QStringLiteral("机油多久换一次");
            detail->info = QStringLiteral("请教各位车友");
            LoginGate::push(m_app->topScreen(), detail);
            if (!AppHarness::waitFor([detail] { return detail->tableView()->visibleCells().size() == 3; }))
                return walked;
            walked.reached = {detail->tableView(), detail->inputBar()->textField(), detail->inputBar()->sendBtn()};
            // The post's and the replies' texts are read, not controls.
            walked.passedOver = detail->tableView()->findChildren<QWidget *>(QStringLiteral("infoView"));
        } else if (screen == QLatin1String("VIP tab")) {
            // The upgrade button on the page's dark picture.
            m_app->tabBar()->setSelectedIndex(1);
            walked.reached = {m_app->find<QPushButton>(QStringLiteral("upgradeBtn"))};
        } else if (screen == QLatin1String("picture viewer")) {
            m_app->server().respond(QStringLiteral("/photo"), ScriptedResponse::picture(Qt::darkGray));
            auto *viewer = new ShowImageView;
            viewer->imageArray = {m_app->server().baseUrl() + QStringLiteral("/photo1.png"),
                                  m_app->server().baseUrl() + QStringLiteral("/photo2.png")};
            if (openOverPersonTab<ShowImageView>(viewer)
                && AppHarness::waitFor([viewer] { return viewer->pictures().value(0) && viewer->pictures().value(0)->property("loaded").toBool(); }))
                walked.reached = {viewer};
        } else if (screen == QLatin1String("registration, captcha shown")) {
            // A captcha is dark marks on a light ground.
            m_app->server().respond(QStringLiteral("verify.html"), ScriptedResponse::picture(QColor(235, 235, 220)));
            openOverPersonTab<ZhuCeViewController>(new ZhuCeViewController);
            auto *captcha = m_app->find<StateTitleButton>(QStringLiteral("sendimgNumber"));
            if (!captcha)
                return walked;
            m_app->type(m_app->find<QLineEdit>(QStringLiteral("phone")), QStringLiteral("13900000001"));
            m_app->click(captcha);
            if (AppHarness::waitFor([captcha] { return !captcha->backgroundPicture().isNull(); }))
                walked.reached = {captcha};
        } else if (screen == QLatin1String("add car")) {
            auto *addCar = openOverPersonTab<AddCarViewController>(new AddCarViewController);
            if (addCar)
                walked.reached = {m_app->find<QPushButton>(QStringLiteral("addCar"))};
        } else if (screen == QLatin1String("change password")) {
            openOverPersonTab<ViewController>(Screens::create(QStringLiteral("RevisePawd")));
            walked.reached = {m_app->button(QStringLiteral("确认修改"))};
        } else if (screen == QLatin1String("insurance companies")) {
            m_app->server().respond(QStringLiteral("baoxian_info"), ScriptedResponse::json(InsuranceFixtures::info()));
            auto *form = openOverPersonTab<NsuranceViewController>(new NsuranceViewController);
            if (!form || !AppHarness::waitFor([form] { return form->companyItems().size() == 3; }))
                return walked;
            for (XZCollCell *company : form->companyItems())
                walked.reached.append(company);
        } else if (screen == QLatin1String("shop packages")) {
            m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(
                R"({"code":0,"data":{"jiyou_list":[{"jiyou_id":"j1","jiyou_name":"套餐1","jiyou_price":"100.00"},
                   {"jiyou_id":"j2","jiyou_name":"套餐2","jiyou_price":"200.00"}],"car_info":{"car_id":7,"car_no":"鲁A1"},
                   "shop_info":{"shop_id":"1001","shop_name":"一号店","shop_addr":"丰台路1号","shop_tel":"010-1",
                   "shop_star":"3.5","gps_lat":"39.8","gps_lon":"116.2","shop_desc":"好店","is_fav":"0","shop_img_list":[]}}})"));
            auto *page = new DetailCareViewController;
            page->idStr = QStringLiteral("1001");
            page->count = QStringLiteral("88");
            page->distance = QStringLiteral("1.2km");
            openOverPersonTab<DetailCareViewController>(page);
            if (!AppHarness::waitFor([page] { return page->tableView()->findChild<JiYouCell *>() != nullptr; }))
                return walked;
            walked.reached = {page->tableView()};
        }
        QTest::qWaitForWindowActive(m_app->window());
        return walked;
    }

    QString topScreenClass() const
    {
        ViewController *top = m_app->topScreen();
        return top ? QString::fromLatin1(top->metaObject()->className()) : QString();
    }

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup() { m_app.reset(); }

    void roadsByName_data()
    {
        // Each step: the name pressed, then the screen on top afterwards.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("maintenance") << false << QStringList{QStringLiteral("保养>CareViewController")};
        QTest::newRow("washing") << false << QStringList{QStringLiteral("洗车>WashingViewController")};
        QTest::newRow("repair") << false << QStringList{QStringLiteral("维修>FixViewController")};
        QTest::newRow("insurance, logged out") << false << QStringList{QStringLiteral("保险>LoginViewController")};
        QTest::newRow("annual inspection tile") << false << QStringList{QStringLiteral("年审>AnnuallyViewController")};
        QTest::newRow("rescue tile") << false << QStringList{QStringLiteral("救援>RescueViewController")};
        QTest::newRow("coming-soon tile") << false << QStringList{QStringLiteral("敬请期待>alert:敬请期待！")};
        QTest::newRow("city choice") << false << QStringList{QStringLiteral("济南市>PlaceViewController")};
        QTest::newRow("login, registration, agreement and back")
            << false
            << QStringList{QStringLiteral("添加车辆>LoginViewController"), QStringLiteral("快速注册>ZhuCeViewController"),
                           QStringLiteral("《岚舟养车用户协议》>XieYiViewController"),
                           QStringLiteral("注册>ZhuCeViewController")};
        QTest::newRow("password recovery")
            << false << QStringList{QStringLiteral("添加车辆>LoginViewController"), QStringLiteral("忘记密码？>Forgotpswd")};
        QTest::newRow("garage and add car")
            << true << QStringList{QStringLiteral("添加车辆>MyCarViewController"), QStringLiteral("添加>AddCarViewController")};
        QTest::newRow("tabs") << false
                              << QStringList{QStringLiteral("个人>PersonViewController"), QStringLiteral("VIP>NewVIPViewController"),
                                             QStringLiteral("首页>FirstPageViewController")};
    }
    void roadsByName()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QStringList, steps);
        if (loggedIn)
            m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        follow(steps);
        if (QTest::currentTestFailed())
            return;
        // The screen reached has no unnamed control either.
        const QStringList faults = AccessibilityTree(m_app->window()).faults();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void listRowsByName_data()
    {
        QTest::addColumn<QStringList>("replies");   // "action=reply body"
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("home shop") << QStringList{QStringLiteral(
            R"(index_data={"code":0,"data":{"fujin_shop_list":[{"shop_id":"1001","shop_name":"一号店","shop_addr":"丰台路1号"}],"car_info":{"car_no":"鲁A12345"}}})")}
                                   << QStringList{QStringLiteral("一号店>RecommendShopDetailViewController")};
        QTest::newRow("city") << QStringList{QStringLiteral(
            R"(get_city_list={"code":0,"data":[{"provice_name":"山东省","city_list":[{"id":"137","city_name":"济南市"},{"id":138,"city_name":"青岛市"}]}]})")}
                              << QStringList{QStringLiteral("济南市>PlaceViewController"), QStringLiteral("山东省>PlaceViewController"),
                                             QStringLiteral("青岛市>FirstPageViewController")};
        QTest::newRow("garage car") << QStringList{QStringLiteral(
            R"(car_manger={"code":0,"data":[{"car_id":"7","car_name":"大众 朗逸","car_no":"鲁A12345","is_default":"1"}]})")}
                                    << QStringList{QStringLiteral("添加车辆>MyCarViewController"), QStringLiteral("鲁A12345>alert:设为默认车辆")};
        QTest::newRow("default tick taps its row") << QStringList{QStringLiteral(
            R"(car_manger={"code":0,"data":[{"car_id":"7","car_name":"大众 朗逸","car_no":"鲁A12345","is_default":"0"}]})")}
                                    << QStringList{QStringLiteral("添加车辆>MyCarViewController"), QStringLiteral("设为默认车辆>alert:设为默认车辆")};
        QTest::newRow("VIP badge of the default car") << QStringList{QStringLiteral(
            R"(car_manger={"code":0,"data":[{"car_id":"7","car_name":"大众 朗逸","car_no":"鲁A12345","is_default":"1","is_vip":"1"}]})")}
                                    << QStringList{QStringLiteral("添加车辆>MyCarViewController"), QStringLiteral("VIP>VIPViewController")};
        QTest::newRow("car model pickers")
            << QStringList{QStringLiteral(R"(get_car_brand={"code":0,"data":[{"brand_id":"11","brand_name":"大众"},{"brand_id":22,"brand_name":"丰田"}]})"),
                           QStringLiteral(R"(get_car_chexi={"code":0,"data":[{"chexi_id":"202","chexi_name":"凯美瑞"}]})"),
                           QStringLiteral(R"(get_car_pailiang={"code":0,"data":[{"pailiang_id":20202,"pailiang_name":"2.5L 双擎"}]})")}
            << QStringList{QStringLiteral("添加车辆>MyCarViewController"), QStringLiteral("添加>AddCarViewController"),
                           QStringLiteral("品牌车系>ChooseCarViewController"), QStringLiteral("丰田>ChooseTypeViewController"),
                           QStringLiteral("凯美瑞>ChooseTViewController"), QStringLiteral("2.5L 双擎>AddCarViewController")};
    }
    void listRowsByName()
    {
        QFETCH(QStringList, replies);
        QFETCH(QStringList, steps);
        for (const QString &reply : std::as_const(replies))
            m_app->server().respond(reply.section(QLatin1Char('='), 0, 0),
                                    ScriptedResponse::json(reply.section(QLatin1Char('='), 1).toUtf8()));
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        follow(steps);
        if (QTest::currentTestFailed())
            return;
        // What is read is the name, never the ">" that decorates a title ("青岛市>").
        for (const QString &name : AccessibilityTree(m_app->window()).names())
            QVERIFY2(!name.endsWith(QLatin1Char('>')), qPrintable(name));
    }

    void plateRegionChosenByName()
    {
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        follow({QStringLiteral("添加车辆>MyCarViewController"), QStringLiteral("添加>AddCarViewController")});
        auto *choose = m_app->find<QPushButton>(QStringLiteral("chooseButton"));
        m_app->click(choose);
        // The picker's rows are chosen by their names: the province, then the letter.
        press(QStringLiteral("京"));
        QTRY_COMPARE(choose->text(), QStringLiteral("京 "));
        press(QStringLiteral("B"));
        QTRY_COMPARE(choose->text(), QStringLiteral("京B"));
    }

    // The add-car form: the model rows, the plate's prefix, number and VIN fields and
    // "认证车辆" are named controls, and the plate's prefix is chosen in its picker by name.
    void addCarFormByName()
    {
        m_app->server().respond(QStringLiteral("get_car_brand"), ScriptedResponse::json(
            R"({"code":0,"data":[{"brand_id":"11","brand_name":"大众"},{"brand_id":22,"brand_name":"丰田"}]})"));
        m_app->server().respond(QStringLiteral("get_car_chexi"),
                                ScriptedResponse::json(R"({"code":0,"data":[{"chexi_id":"202","chexi_name":"凯美瑞"}]})"));
        m_app->server().respond(QStringLiteral("get_car_pailiang"), ScriptedResponse::json(
            R"({"code":0,"data":[{"pailiang_id":20202,"pailiang_name":"2.5L 双擎"}]})"));
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        auto *form = openOverPersonTab<AddCarViewController>(new AddCarViewController);
        QVERIFY(form);
        inspect(QStringLiteral("add car"));
        m_app->screenshot(QStringLiteral("add_car_form"));
        const QStringList names = AccessibilityTree(m_app->window()).names();
        for (const QString &name : {QStringLiteral("品牌车系"), QStringLiteral("具体车型"), QStringLiteral("车牌号"),
                                    QStringLiteral("输入车牌号"), QStringLiteral("车架号后六位"), QStringLiteral("认证车辆")})
            QVERIFY2(names.contains(name), qPrintable(name));
        // The plate's prefix button is named by the plate, not by its "选择>".
        QCOMPARE(nameOf(form->chooseButton()), QStringLiteral("车牌号"));
        press(QStringLiteral("车牌号"));
        QTRY_COMPARE(form->carPicker()->y(), form->height() - form->carPicker()->height());
        isDialog(form->carPicker(), QStringLiteral("车牌号"), QStringLiteral("车牌省份"));
        inspect(QStringLiteral("add car, plate picker up"));
        m_app->screenshot(QStringLiteral("add_car_plate_picker"));
        QVERIFY(AccessibilityTree(m_app->window()).find(QStringLiteral("车牌省份")));
        press(QStringLiteral("沪"));
        press(QStringLiteral("B"));
        QTRY_COMPARE(form->chooseButton()->text(), QStringLiteral("沪B"));
        // Then by the plate and the prefix chosen: "沪B" alone would not say what it is.
        QCOMPARE(nameOf(form->chooseButton()), QStringLiteral("车牌号 沪B"));
        // The plate and VIN rows are groups around their controls, no button.
        verifyElement(QStringLiteral("车牌号"), QAccessible::Grouping, false);
        verifyElement(QStringLiteral("车架号"), QAccessible::Grouping, false);
        // The model rows say the model chosen after their titles.
        follow({QStringLiteral("品牌车系>ChooseCarViewController"), QStringLiteral("丰田>ChooseTypeViewController"),
                QStringLiteral("凯美瑞>ChooseTViewController"), QStringLiteral("2.5L 双擎>AddCarViewController")});
        verifyElement(QStringLiteral("品牌车系 丰田"), QAccessible::Button, true);
        verifyElement(QStringLiteral("具体车型 凯美瑞2.5L 双擎"), QAccessible::Button, true);
    }

    // The booking: named rows and fields, no stop on the rows that only show a text, and the
    // date picker out of sight until "预约时间" is pressed; then "完成" fills the row.
    void bookingFormByName()
    {
        m_app->server().respond(QStringLiteral("order_info"),
                                ScriptedResponse::json(R"({"code":0,"data":{"car_info":{"is_vip":1},"djq_list":[]}})"));
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        auto *booking = openOverPersonTab<YuYueViewController>(Screens::create(
            QStringLiteral("YuYueViewController"),
            {{QStringLiteral("shopName"), QStringLiteral("岚舟养车丰台旗舰店")},
             {QStringLiteral("shopID"), QStringLiteral("1001")},
             {QStringLiteral("car_id"), QStringLiteral("7")},
             {QStringLiteral("car_no"), QStringLiteral("鲁A12345")},
             {QStringLiteral("jiYouDict"), QVariantMap{{QStringLiteral("jiyou_id"), QStringLiteral("302")},
                                                      {QStringLiteral("jiyou_name"), QStringLiteral("标准保养")},
                                                      {QStringLiteral("jiyou_price"), QStringLiteral("30")}}}}));
        QVERIFY(booking);
        inspect(QStringLiteral("booking"));
        press(QStringLiteral("车辆生产日期"));
        QTRY_COMPARE(booking->datePicker()->y(), booking->height() - booking->datePicker()->height());
        isDialog(booking->datePicker(), QStringLiteral("车辆生产日期"), QStringLiteral("完成"));
        press(QStringLiteral("取消"));
        QTRY_VERIFY(!booking->datePicker()->isVisible());
        press(QStringLiteral("预约时间"));
        QTRY_COMPARE(booking->datePicker()->y(), booking->height() - booking->datePicker()->height());
        isDialog(booking->datePicker(), QStringLiteral("预约时间"), QStringLiteral("完成"));
        inspect(QStringLiteral("booking, date picker up"));
        m_app->screenshot(QStringLiteral("booking_date_picker"));
        QVERIFY(AccessibilityTree(m_app->window()).find(QStringLiteral("取消")));
        press(QStringLiteral("完成"));
        QTRY_COMPARE(booking->timeField()->text(), booking->datePicker()->date().toString(QStringLiteral("yyyy-MM-dd")));
        QTRY_VERIFY(!booking->datePicker()->isVisible());
        inspect(QStringLiteral("booking, date picked"));

        // A row that shows a choice says it after its title, and follows it as it changes.
        const QString day = booking->timeField()->text();
        verifyElement(QStringLiteral("预约时间 ") + day, QAccessible::Button, true);
        press(QStringLiteral("预约时间 ") + day);
        QTRY_VERIFY(booking->isPanelUp());
        m_app->pressKey(Qt::Key_Up);
        QTRY_VERIFY(booking->timeField()->text() != day);
        verifyElement(QStringLiteral("预约时间 ") + booking->timeField()->text(), QAccessible::Button, true);
        press(QStringLiteral("完成"));
        QTRY_VERIFY(!booking->datePicker()->isVisible());
        verifyElement(QStringLiteral("车辆生产日期"), QAccessible::Button, true);
        press(QStringLiteral("车辆生产日期"));
        QTRY_VERIFY(booking->isPanelUp());
        press(QStringLiteral("完成"));
        QTRY_VERIFY(!booking->dateField()->text().isEmpty());
        verifyElement(QStringLiteral("车辆生产日期 ") + booking->dateField()->text(), QAccessible::Button, true);
        // The rows the keyboard passes over are what they show: a text, or a group around
        // their field; no button.
        verifyElement(QStringLiteral("当前车辆 鲁A12345"), QAccessible::StaticText, false);
        verifyElement(QStringLiteral("标准保养 ¥30"), QAccessible::StaticText, false);
        for (const QString &row : {QStringLiteral("联系方式"), QStringLiteral("行驶里程"), QStringLiteral("备注")})
            verifyElement(row, QAccessible::Grouping, false);
    }

    // The insurance form: companies, the holder's fields, the rebate, each kind's cover,
    // waiver and amount, and the submit button, all named; its two pickers out of sight until
    // pressed, and named controls while up.
    void insuranceFormByName()
    {
        m_app->server().respond(QStringLiteral("baoxian_info"), ScriptedResponse::json(InsuranceFixtures::info()));
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        auto *form = openOverPersonTab<NsuranceViewController>(new NsuranceViewController);
        QVERIFY(form);
        QTRY_COMPARE(form->kindCells().size(), 10);
        inspect(QStringLiteral("insurance"));
        press(QStringLiteral("投保到期日"));
        QTRY_COMPARE(form->datePicker()->y(), form->height() - form->datePicker()->height());
        isDialog(form->datePicker(), QStringLiteral("投保到期日"), QStringLiteral("完成"));
        inspect(QStringLiteral("insurance, date picker up"));
        m_app->screenshot(QStringLiteral("insurance_date_picker"));
        press(QStringLiteral("完成"));
        QTRY_VERIFY(!form->showDateLabel()->text().isEmpty());
        verifyElement(QStringLiteral("投保到期日 ") + form->showDateLabel()->text(), QAccessible::PushButton, true);
        press(QStringLiteral("第三者责任险额度"));
        QTRY_VERIFY(form->isAmountPanelUp());
        QTRY_VERIFY(!form->datePicker()->isVisible());
        isDialog(form->findChild<QWidget *>(QStringLiteral("amountPanel")), QStringLiteral("第三者责任险额度"),
                 QStringLiteral("完成"));
        inspect(QStringLiteral("insurance, amount picker up"));
        m_app->screenshot(QStringLiteral("insurance_amount_picker"));
        press(QStringLiteral("100万"));
        QTRY_COMPARE(form->kindCells().at(1)->amountButton()->text(), QStringLiteral("100万"));
        verifyElement(QStringLiteral("第三者责任险额度 100万"), QAccessible::PushButton, true);
        press(QStringLiteral("投保第三者责任险"));
        QTRY_VERIFY(form->form().hasCover(1));
    }

    // Every row of a list or picker wheel tells assistive technology what a person sees of it:
    // a row out of sight (turned out of the wheel's band, on a page scrolled away, below the
    // window while its picker slides in) is off screen and invisible and never focused; a row
    // in sight shows; only the current row of the list that has the keyboard is focused.
    void rowsOutOfSightAreOffScreen_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("plate picker, both wheels") << QStringLiteral("plate");
        QTest::newRow("plate picker, chosen row turned out of the band") << QStringLiteral("plate turned");
        QTest::newRow("plate picker sliding in below the window") << QStringLiteral("plate sliding");
        QTest::newRow("car brands, current row scrolled away") << QStringLiteral("brands");
        QTest::newRow("person centre, the page scrolled away") << QStringLiteral("person");
    }
    void rowsOutOfSightAreOffScreen()
    {
        QFETCH(QString, where);
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        QByteArray brands;
        for (int i = 1; i <= 30; ++i)
            brands += (i > 1 ? "," : "") + QStringLiteral(R"({"brand_id":"%1","brand_name":"品牌%1"})").arg(i).toUtf8();
        m_app->server().respond(QStringLiteral("get_car_brand"), ScriptedResponse::ok("[" + brands + "]"));
        m_app->launchToTabBar();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));

        QList<QAbstractItemView *> lists;
        QPropertyAnimation *slide = nullptr;
        if (where.startsWith(QLatin1String("plate"))) {
            auto *form = openOverPersonTab<AddCarViewController>(new AddCarViewController);
            QVERIFY(form);
            m_app->click(form->chooseButton());
            const auto wheels = form->carPicker()->findChildren<QAbstractItemView *>();
            lists = {wheels.value(0), wheels.value(1)};
            if (where.endsWith(QLatin1String("sliding"))) {
                // Caught halfway up: the lower rows of the band still lie below the window.
                slide = form->carPicker()->findChild<QPropertyAnimation *>();
                QVERIFY(slide);
                slide->pause();
                slide->setCurrentTime(slide->duration() / 2);
                QVERIFY(form->carPicker()->geometry().bottom() > form->height());
            } else {
                QTRY_COMPARE(form->carPicker()->y(), form->height() - form->carPicker()->height());
            }
            if (where.endsWith(QLatin1String("turned"))) {
                m_app->pressKey(Qt::Key_End);
                QCOMPARE(form->carPicker()->selectedRow(0), 31);
                lists.first()->scrollToTop();
            }
        } else if (where == QLatin1String("brands")) {
            follow({QStringLiteral("添加车辆>MyCarViewController"), QStringLiteral("添加>AddCarViewController"),
                    QStringLiteral("品牌车系>ChooseCarViewController")});
            auto *list = m_app->top<ChooseCarViewController>()->tableView1();
            QTRY_COMPARE(list->model()->rowCount(), 30);
            list->setFocus(Qt::TabFocusReason);
            m_app->pressKey(Qt::Key_End);
            QCOMPARE(list->currentIndex().row(), 29);
            list->scrollToTop();
            lists = {list};
        } else {
            follow({QStringLiteral("个人>PersonViewController")});
            auto *person = m_app->top<PersonViewController>();
            press(QStringLiteral("更多"));
            QTRY_COMPARE(person->scrollView()->contentOffset().x(), person->scrollView()->width());
            person->tableView1()->setFocus(Qt::OtherFocusReason);
            lists = {person->tableView1(), person->tableView3()};
        }
        QCoreApplication::processEvents();

        QStringList faults;
        int inSight = 0;
        int outOfSight = 0;
        for (QAbstractItemView *view : std::as_const(lists)) {
            QVERIFY(view);
            const QRect part = TabStops::visiblePart(view->viewport());
            const QRect sight(m_app->window()->mapToGlobal(part.topLeft()), part.size());
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface *row = list->child(i);
                if (row->role() != QAccessible::ListItem)
                    continue;
                const QAccessible::State state = row->state();
                const bool seen = sight.intersects(row->rect());
                (seen ? inSight : outOfSight) += 1;
                const QString name = row->text(QAccessible::Name);
                if (state.invisible == seen || state.offscreen == seen)
                    faults << QStringLiteral("%1 %2: invisible %3, off screen %4").arg(seen ? "in sight" : "out of sight", name)
                                  .arg(state.invisible).arg(state.offscreen);
                if (state.focused && (!seen || !view->hasFocus()))
                    faults << QStringLiteral("%1 focused though %2").arg(name, seen ? "its list has no keyboard" : "out of sight");
            }
        }
        if (slide)
            slide->resume();
        QVERIFY(inSight > 0 && outOfSight > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // "退出登录" is reached and pressed with the keys alone: Tab from "更多" into its list, End
    // to the logout row, and Enter or Space there (or Tab on to the button and Space) asks
    // "确定要退出登录吗?", as assistive technology's press on "退出登录" does; Esc answers
    // "取消" and Enter "确定". Logged out the row reads "未登录" and these presses do nothing:
    // no question, and no "关于我们" either.
    void logoutRowByKeyboard_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("press");
        QTest::newRow("enter on the row") << true << QStringLiteral("enter");
        QTest::newRow("space on the row") << true << QStringLiteral("space");
        QTest::newRow("space on the button") << true << QStringLiteral("button");
        QTest::newRow("assistive technology") << true << QStringLiteral("accessible");
        QTest::newRow("logged out, enter on the row") << false << QStringLiteral("enter");
        QTest::newRow("logged out, assistive technology") << false << QStringLiteral("accessible");
    }
    void logoutRowByKeyboard()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, press);
        if (loggedIn)
            m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        follow({QStringLiteral("个人>PersonViewController")});
        auto *person = m_app->top<PersonViewController>();
        QVERIFY(person && QTest::qWaitForWindowActive(m_app->window()));
        person->button3()->setFocus(Qt::TabFocusReason);
        m_app->pressKey(Qt::Key_Space);
        QTRY_COMPARE(person->scrollView()->contentOffset().x(), person->scrollView()->width());
        TableView *more = person->tableView3();
        m_app->pressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), more);
        m_app->pressKey(Qt::Key_End);
        QCOMPARE(more->currentIndex().row(), PersonViewController::ExitRow);
        const QString title = loggedIn ? QStringLiteral("退出登录") : QStringLiteral("未登录");
        QTRY_VERIFY(person->exitButton());
        QCOMPARE(person->exitButton()->text(), title);
        if (press == QLatin1String("enter"))
            m_app->screenshot(loggedIn ? QStringLiteral("person_logout_row_focused") : QStringLiteral("person_logged_out_row_focused"));

        const auto ask = [&] {
            if (press == QLatin1String("enter")) {
                m_app->pressKey(Qt::Key_Return);
            } else if (press == QLatin1String("space")) {
                m_app->pressKey(Qt::Key_Space);
            } else if (press == QLatin1String("button")) {
                if (QApplication::focusWidget() == more)
                    m_app->pressKey(Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), person->exitButton());
                m_app->pressKey(Qt::Key_Space);
            } else {
                this->press(title);
            }
        };
        ask();
        if (!loggedIn) {
            QCoreApplication::processEvents();
            QVERIFY(!m_app->alert());
            QCOMPARE(topScreenClass(), QStringLiteral("PersonViewController"));
            return;
        }
        QTRY_VERIFY(m_app->alert());
        QCOMPARE(m_app->alert()->message(), QStringLiteral("确定要退出登录吗?"));
        QCOMPARE(topScreenClass(), QStringLiteral("PersonViewController"));
        m_app->pressKey(Qt::Key_Escape);
        QVERIFY(!m_app->alert());
        QVERIFY(IsLogin::sharedManager()->isLog);
        QCOMPARE(topScreenClass(), QStringLiteral("PersonViewController"));
        ask();
        QTRY_VERIFY(m_app->alert());
        m_app->pressKey(Qt::Key_Return);
        QVERIFY(!IsLogin::sharedManager()->isLog);
        QCOMPARE(topScreenClass(), QStringLiteral("PersonViewController"));
    }

    // Walked with the Tab key alone, a screen stops only at what is in sight (never at the
    // page of a pager that is scrolled away, nor at a "load more" bar far below the rows) and
    // every stop shows that it has the focus: the controls' rings and the focused list row
    // change from their unfocused look by 3:1 or more, and stand 3:1 against the ground around
    // them, on the VIP page's dark picture too; the captcha button's ring shows over its
    // picture, the picture viewer's around the pictures. Text fields show their caret instead.
    void everyTabStopIsInSightAndShowsTheFocus_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char *screen : {"person centre, orders", "person centre, more", "maintenance orders", "forum", "add car",
                                   "change password", "insurance companies", "shop packages", "annual inspection",
                                   "post detail", "VIP tab", "picture viewer", "registration, captcha shown"})
            QTest::newRow(screen) << QString::fromUtf8(screen);
    }
    void everyTabStopIsInSightAndShowsTheFocus()
    {
        QFETCH(QString, screen);
        const Walked walked = openForTab(screen);
        QVERIFY2(!walked.reached.isEmpty() && !walked.reached.contains(nullptr), "the screen did not open");
        QStringList faults;
        const QList<QWidget *> stops = TabStops::walk(m_app->window(), 120, [&](QWidget *stop) {
            if (TabStops::visiblePart(stop).isEmpty())
                faults.append(QStringLiteral("out of sight: ") + TabStops::describe(stop));
            for (QWidget *away : walked.passedOver)
                if (away == stop || away->isAncestorOf(stop))
                    faults.append(QStringLiteral("reached though Tab passes over it: ") + TabStops::describe(stop));
            const bool textField = qobject_cast<QLineEdit *>(stop) || qobject_cast<QPlainTextEdit *>(stop)
                                   || qobject_cast<QTextEdit *>(stop);
            if (!textField)
                if (const QString fault = TabStops::focusLookFault(stop); !fault.isEmpty())
                    faults.append(fault);
        });
        for (QWidget *wanted : walked.reached)
            if (!stops.contains(wanted))
                faults.append(QStringLiteral("never reached: ") + TabStops::describe(wanted));
        const QString name = QStringLiteral("tab_") + QString(screen).replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
        if (!walked.reached.isEmpty() && walked.reached.first()) {
            walked.reached.last()->setFocus(Qt::TabFocusReason);
            m_app->screenshot(name);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // An alert is met as an alert named by its title and message, so that a screen reader reads
    // what it says and not only the "确定" it focuses; an action sheet as a dialog. Their
    // actions lie inside them and are pressed by name.
    void alertsAreNamedByWhatTheySay_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        QTest::newRow("title and message") << false << QStringLiteral("提示") << QStringLiteral("请填写联系方式")
                                           << int(QAccessible::AlertMessage) << QStringLiteral("提示\n请填写联系方式")
                                           << QStringLiteral("确定");
        QTest::newRow("message only") << false << QString() << QStringLiteral("请填写联系方式")
                                      << int(QAccessible::AlertMessage) << QStringLiteral("请填写联系方式")
                                      << QStringLiteral("确定");
        QTest::newRow("action sheet") << true << QStringLiteral("分享到") << QString() << int(QAccessible::Dialog)
                                      << QStringLiteral("分享到") << QStringLiteral("取消");
        QTest::newRow("action sheet with a message") << true << QString() << QStringLiteral("更换头像")
                                                     << int(QAccessible::Dialog) << QStringLiteral("更换头像")
                                                     << QStringLiteral("取消");
        QTest::newRow("action sheet without texts") << true << QString() << QString() << int(QAccessible::Dialog)
                                                    << QStringLiteral("选择操作") << QStringLiteral("取消");
    }
    void alertsAreNamedByWhatTheySay()
    {
        QFETCH(bool, sheet);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, action);
        m_app->launchToTabBar();
        bool ran = false;
        AlertController *alert = sheet ? AlertController::actionSheet(title, message) : AlertController::alert(title, message);
        if (sheet)
            alert->addAction(QStringLiteral("微信好友"));
        alert->addAction(action, sheet ? AlertController::ActionStyle::Cancel : AlertController::ActionStyle::Default,
                         [&ran] { ran = true; });
        alert->present(m_app->topScreen());

        const AccessibilityTree tree(m_app->window());
        const AccessibilityTree::Element *node = nullptr;
        for (const AccessibilityTree::Element &element : tree.elements())
            if (element.object() == alert)
                node = &element;
        QVERIFY(node);
        QCOMPARE(int(node->role), role);
        QCOMPARE(node->name, name);
        const AccessibilityTree::Element *button = tree.find(action);
        QVERIFY(button && button->canPress());
        bool within = false;
        for (QAccessibleInterface *up = button->node->parent(); up && !within; up = up->parent())
            within = up->object() == alert;
        QVERIFY2(within, "the action lies outside the alert");
        QVERIFY(tree.press(action));
        QTRY_VERIFY(ran);
        QVERIFY(!m_app->alert());
    }

    // The promotion over the window is a dialog, "活动", holding its picture and its close
    // control, not a pane with two stray buttons.
    void thePromotionIsADialog()
    {
        m_app->launchToTabBar();
        QPointer<QMAlert> promotion = new QMAlert;
        isDialog(promotion, QStringLiteral("活动"), QStringLiteral("关闭"));
        QVERIFY(AccessibilityTree(m_app->window()).press(QStringLiteral("关闭")));
        QTRY_VERIFY(!promotion);
    }

    void welcomePagesByName()
    {
        m_app->launch();
        auto *welcome = qobject_cast<WellcomeViewController *>(m_app->window()->rootViewController());
        QVERIFY(welcome);
        press(QStringLiteral("附近好店 一键直达"));
        QTRY_COMPARE(welcome->page()->currentPage(), 1);
        press(QStringLiteral("在线预约 轻松支付"));
        QTRY_COMPARE(welcome->page()->currentPage(), 2);
        press(QStringLiteral("立即体验"));
        QTRY_VERIFY(qobject_cast<TabBarController *>(m_app->window()->rootViewController()));
    }

    // The first start by keyboard: the picture in view has the keyboard and is named by its
    // headline, never an unnamed pane; the arrow keys turn the pages and the keyboard goes with
    // them, so "立即体验" is reached; Enter on it enters the application with the keyboard on
    // a named control, as a later start does (the first tab).
    void welcomePagesByKeyboard()
    {
        m_app->launch();
        auto *welcome = qobject_cast<WellcomeViewController *>(m_app->window()->rootViewController());
        QVERIFY(welcome && QTest::qWaitForWindowActive(m_app->window()));
        const auto focusName = [this] { return nameOf(QApplication::focusWidget()); };
        QCOMPARE(focusName(), QStringLiteral("附近好店 一键直达"));
        // (The pages out of sight stay in the tree, to be pressed by name as on a phone.)
        const AccessibilityTree tree(m_app->window());
        QCOMPARE(tree.faults() + tree.unnamedStops(), QStringList());
        m_app->pressKey(Qt::Key_Right);
        QTRY_COMPARE(focusName(), QStringLiteral("在线预约 轻松支付"));
        // Tab stays on the page in view: the others are out of sight.
        m_app->pressKey(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("在线预约 轻松支付"));
        m_app->pressKey(Qt::Key_Right);
        QTRY_COMPARE(focusName(), QStringLiteral("立即体验"));
        m_app->pressKey(Qt::Key_Return);
        auto *tabs = qobject_cast<TabBarController *>(m_app->window()->rootViewController());
        QVERIFY(tabs);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && tabs->isAncestorOf(focused), "nothing of the application has the keyboard");
        QVERIFY2(focused->focusPolicy() & Qt::TabFocus, qPrintable(TabStops::describe(focused)));
        QVERIFY2(!focusName().isEmpty() && focusName() != QStringLiteral("(not found)"), qPrintable(TabStops::describe(focused)));
        m_app->screenshot(QStringLiteral("welcome_entered_by_keyboard"));
    }

    // The window made key takes the keyboard itself, as where nothing else would hand it over
    // (a display without a window manager): here another window holds the keyboard while the
    // welcome pages are clicked through, and "立即体验" brings the application the keyboard,
    // on 首页, so that the next key reaches it.
    void theWindowMadeKeyTakesTheKeyboard()
    {
        m_app->launch();
        auto *welcome = qobject_cast<WellcomeViewController *>(m_app->window()->rootViewController());
        QVERIFY(welcome && QTest::qWaitForWindowActive(m_app->window()));
        QWidget elsewhere;
        elsewhere.resize(200, 100);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!m_app->window()->isActiveWindow());
        for (int page = 0; page < 3; ++page) {
            QTRY_COMPARE(welcome->page()->currentPage(), page);
            AppHarness::clickAt(m_app->window(), m_app->window()->rect().center());
        }
        auto *tabs = qobject_cast<TabBarController *>(m_app->window()->rootViewController());
        QVERIFY(tabs);
        QVERIFY(m_app->window()->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tabs->tabButton(0)));
    }

    // "发帖" pressed with the keys opens the new-post form with the keyboard on its first
    // field, "标题", never on the pane the form scrolls in.
    void theNewPostFormOpensOnItsTitle()
    {
        m_app->server().respond(QStringLiteral("/forum/threads.php"), ScriptedResponse::json("[]"));
        m_app->server().respond(QStringLiteral("/forum/mythreads.php"), ScriptedResponse::json("[]"));
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        auto *forum = openOverPersonTab<ScrollewVC>(new ScrollewVC);
        QVERIFY(forum && QTest::qWaitForWindowActive(m_app->window()));
        QVERIFY(AppHarness::tabTo(m_app->find<QPushButton>(QStringLiteral("postButton"))));
        m_app->pressKey(Qt::Key_Return);
        QTRY_VERIFY(m_app->top<FaTieVC>());
        auto *form = m_app->top<FaTieVC>();
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && form->isAncestorOf(focused), qPrintable(TabStops::describe(focused)));
        QCOMPARE(focused, static_cast<QWidget *>(form->titleField()));
        QCOMPARE(nameOf(focused), QStringLiteral("标题"));
        const AccessibilityTree tree(m_app->window());
        QCOMPARE(tree.faults() + tree.unnamedStops(), QStringList());
    }

    void captchaButtonKeepsItsNameWithItsPicture()
    {
        m_app->server().respond(QStringLiteral("verify.html"), ScriptedResponse::picture(Qt::red));
        m_app->launchToTabBar();
        press(QStringLiteral("添加车辆"));
        QTRY_COMPARE(topScreenClass(), QStringLiteral("LoginViewController"));
        press(QStringLiteral("快速注册"));
        QTRY_COMPARE(topScreenClass(), QStringLiteral("ZhuCeViewController"));
        m_app->type(m_app->find<QLineEdit>(QStringLiteral("phone")), QStringLiteral("13900000001"));
        FinishedReplies loads;
        press(QStringLiteral("图片验证码"));
        QTRY_COMPARE(loads.count(QStringLiteral("verify.html")), 1);
        // The picture now covers the button and its title is gone; it is still found and
        // pressed by its name, and asks for a new picture.
        QVERIFY(m_app->find<QPushButton>(QStringLiteral("sendimgNumber"))->text().isEmpty());
        press(QStringLiteral("图片验证码"));
        QTRY_COMPARE(loads.count(QStringLiteral("verify.html")), 2);
    }

    // The window starts with the keyboard on a named control of the tab bar (首页) and shows
    // it: the ring is there before any key, as after a Tab. A click puts the rings away, as it
    // does in a browser; a Tab brings them back.
    void theStartFocusWearsItsRing_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged in") << true;
        QTest::newRow("logged out") << false;
    }
    void theStartFocusWearsItsRing()
    {
        QFETCH(bool, loggedIn);
        if (loggedIn)
            m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        QTRY_VERIFY(QApplication::focusWidget());
        QWidget *focused = QApplication::focusWidget();
        QCOMPARE(focused, static_cast<QWidget *>(m_app->tabBar()->tabButton(0)));
        QCOMPARE(nameOf(focused), QStringLiteral("首页"));
        const QString fault = TabStops::focusLookFault(focused);
        m_app->screenshot(QStringLiteral("start_focus_ring"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        // A click on the navigation bar, where nothing takes the focus.
        QWidget *bar = m_app->navigation()->navigationBar();
        AppHarness::clickAt(m_app->window(), bar->mapTo(m_app->window(), bar->rect().center()));
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(!TabStops::focusLookFault(focused).isEmpty());
        m_app->pressKey(Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        QVERIFY(next && next != focused);
        const QString nextFault = TabStops::focusLookFault(next);
        QVERIFY2(nextFault.isEmpty(), qPrintable(nextFault));
    }

    // "上拉加载更多" is no Tab stop: the list has the keyboard, and a Down or End that finds it
    // already at its end loads the next page, as a pull does (a key held down loads once).
    // Assistive technology still finds the bar and presses it by its name.
    void loadMoreByTheListsOwnKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("End") << int(Qt::Key_End);
    }
    void loadMoreByTheListsOwnKeys()
    {
        QFETCH(int, key);
        m_app->server().respond(QStringLiteral("get_shop_fav"), ScriptedResponse::ok(
            R"([{"shop_id":"1","shop_name":"一号店","shop_addr":"路1号","type":"baoyang"},
                {"shop_id":"2","shop_name":"二号店","shop_addr":"路2号","type":"xiche"}])"));
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        auto *favourites = openOverPersonTab<MyFavouriteViewController>(Screens::create(QStringLiteral("MyFavouriteViewController")));
        QVERIFY(favourites && QTest::qWaitForWindowActive(m_app->window()));
        TableView *list = favourites->tableView();
        QTRY_COMPARE(list->model()->rowCount(), 2);
        auto *footer = qobject_cast<RefreshFooter *>(list->tableFooterView());
        QVERIFY(footer && !TabStops::visiblePart(footer).isEmpty());

        const QList<QWidget *> stops = TabStops::walk(m_app->window());
        QVERIFY(stops.contains(list));
        for (QWidget *stop : stops)
            QVERIFY2(stop != footer && !footer->isAncestorOf(stop), qPrintable(TabStops::describe(stop)));

        const auto pages = [this] {
            QStringList asked;
            for (const RecordedRequest &request : m_app->server().requestsTo(QStringLiteral("get_shop_fav")))
                asked << request.formValue(QStringLiteral("p"));
            return asked;
        };
        QTRY_COMPARE(pages(), QStringList{QStringLiteral("1")});
        QVERIFY(AppHarness::tabTo(list));
        // The first press goes to the last row; the next one, with nothing left to go to, pulls.
        m_app->pressKey(Qt::Key(key));
        m_app->pressKey(Qt::Key(key));
        QCOMPARE(list->currentIndex().row(), 1);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_shop_fav"), 2));
        QCOMPARE(pages(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        QTRY_COMPARE(list->model()->rowCount(), 4);

        press(QStringLiteral("上拉加载更多"));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("get_shop_fav"), 3));
        QCOMPARE(pages(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }

    // The plate picker opens on its blank rows ("no province", "no letter"), which are read as
    // "未选择", never as a blank.
    void blankPlateRowsAreNamed()
    {
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        auto *form = openOverPersonTab<AddCarViewController>(new AddCarViewController);
        QVERIFY(form);
        m_app->click(form->chooseButton());
        QTRY_COMPARE(form->carPicker()->y(), form->height() - form->carPicker()->height());
        QStringList rows;
        for (QAbstractItemView *wheel : form->carPicker()->findChildren<QAbstractItemView *>()) {
            QAccessibleInterface *column = QAccessible::queryAccessibleInterface(wheel);
            for (int i = 0; i < column->childCount(); ++i)
                rows << column->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(rows.size(), 32 + 27);
        QCOMPARE(rows.count(QStringLiteral("未选择")), 2);
        for (const QString &row : std::as_const(rows))
            QVERIFY2(!row.trimmed().isEmpty(), "a row read as a blank");
        // The row the keyboard is on is the province column's blank one.
        QAccessibleInterface *column = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QVERIFY(column && column->focusChild());
        QCOMPARE(column->text(QAccessible::Name), QStringLiteral("车牌省份"));
        QCOMPARE(column->focusChild()->text(QAccessible::Name), QStringLiteral("未选择"));
    }

    // The comment's rating is one control, one Tab stop and one slider named "评分 N / 5",
    // never five check boxes: the arrow keys, Home and End set it, and so do assistive
    // technology's value and actions and a click on a star; the rating set is the one sent.
    void theRatingIsOneControl()
    {
        m_app->server().respond(QStringLiteral("baoyang_pinglun"), ScriptedResponse::ok());
        m_app->setStoredDefault(QStringLiteral("username"), QStringLiteral("token-0123456789"));
        m_app->launchToTabBar();
        auto *comment = openOverPersonTab<PingLunViewController>(Screens::create(
            QStringLiteral("PingLunViewController"), {{QStringLiteral("bookid"), QStringLiteral("9001")}}));
        QVERIFY(comment && QTest::qWaitForWindowActive(m_app->window()));
        RatingControl *rating = comment->rating();
        QVERIFY(rating);
        const auto readRating = [this] {
            const AccessibilityTree tree(m_app->window());
            QStringList found;
            for (const AccessibilityTree::Element &element : tree.elements())
                if (element.name.startsWith(QStringLiteral("评分")) || element.name.endsWith(QStringLiteral("星")))
                    found << QStringLiteral("%1:%2").arg(element.name).arg(int(element.role));
            return found;
        };
        const QString slider = QString::number(int(QAccessible::Slider));
        QCOMPARE(readRating(), QStringList{QStringLiteral("评分 5 / 5:") + slider});

        const QList<QWidget *> stops = TabStops::walk(m_app->window());
        QCOMPARE(stops.count(rating), 1);
        for (QWidget *stop : stops)
            QVERIFY2(!qobject_cast<QAbstractButton *>(stop) || !stop->objectName().startsWith(QLatin1String("bt")),
                     qPrintable(TabStops::describe(stop)));
        QVERIFY(AppHarness::tabTo(rating));
        const QString fault = TabStops::focusLookFault(rating);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        m_app->pressKey(Qt::Key_Left);
        m_app->pressKey(Qt::Key_Left);
        QCOMPARE(readRating(), QStringList{QStringLiteral("评分 3 / 5:") + slider});
        m_app->pressKey(Qt::Key_Home);
        m_app->pressKey(Qt::Key_Left);
        QCOMPARE(rating->rating(), 1);
        m_app->pressKey(Qt::Key_End);
        m_app->pressKey(Qt::Key_Right);
        QCOMPARE(rating->rating(), 5);
        m_app->pressKey(Qt::Key_Down);
        QCOMPARE(comment->scrol(), QStringLiteral("4"));
        m_app->screenshot(QStringLiteral("comment_rating_focused"));

        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(rating);
        QVERIFY(node->valueInterface() && node->actionInterface());
        QCOMPARE(node->valueInterface()->minimumValue().toInt(), 1);
        QCOMPARE(node->valueInterface()->maximumValue().toInt(), 5);
        node->valueInterface()->setCurrentValue(2);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("评分 2 / 5"));
        node->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(rating->rating(), 3);
        node->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        node->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(comment->scrol(), QStringLiteral("1"));

        // A click on the fourth star gives four stars, and that goes out.
        const QRect star = rating->starRect(4);
        AppHarness::clickAt(m_app->window(), rating->mapTo(m_app->window(), star.center()));
        QCOMPARE(readRating(), QStringList{QStringLiteral("评分 4 / 5:") + slider});
        m_app->click(comment->button());
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("baoyang_pinglun")));
        QCOMPARE(m_app->server().last(QStringLiteral("baoyang_pinglun")).formValue(QStringLiteral("pinglun_star")),
                 QStringLiteral("4"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
