#include "support/AccessibilityTree.h"
#include "support/AppHarness.h"
#include "support/RequestProbe.h"

#include "platform/AlertController.h"
#include "platform/LocationManager.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "shell/IsLogin.h"
#include "shops/DetailAnnually.h"
#include "shops/DetailWashController.h"
#include "shops/DetailWashPriceCell.h"
#include "shops/DetailWeiqiVC.h"
#include "shops/StrikeThroughLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QAccessible>
#include <QTest>

namespace {
const QString Token = QStringLiteral("0123456789abcdef0123");

// A "shop_index" reply for a shop with these wash items (JSON objects, comma-separated),
// given under "data" as the server sends them.
QByteArray shopReply(const QByteArray &items = QByteArray(), const QByteArray &shopId = "2001")
{
    return R"({"code":0,"msg":"","data":{"xiche_list":[)" + items + R"(],"shop_info":{"shop_id":")" + shopId
           + R"(","shop_name":"二号店","shop_addr":"丰台路2号","shop_tel":"010-61234567","shop_star":"4",)"
           + R"("gps_lat":"39.8","gps_lon":"116.2","shop_desc":"洗车快","is_fav":"0","shop_img_list":[]}}})";
}

// A wash page that loads its shop again, as a later reply may replace the shop.
class ReloadingWash : public DetailWashController
{
public:
    using ShopDetailPage::loadData;
};

const QByteArray ItemsAB = R"({"xc_id":"401","xc_name":"标准洗车","xc_price":"25","originprice":"30"},)"
                           R"({"xc_id":"402","xc_name":"精致洗车","xc_price":"40","originprice":"0"})";
} // namespace

// The wash, inspection and emissions shop pages: the wash items and their choice, the order
// button's titles and the wash order, the service rows of the other two pages, and the
// emissions page's way to its booking.
class TestWashPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppHarness> m_app;
    std::unique_ptr<FinishedReplies> m_replies;

    void launch()
    {
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::Denied);
        m_app->launchWithHomeHeld();
        m_replies = std::make_unique<FinishedReplies>();
        IsLogin *session = IsLogin::sharedManager();
        session->isLog = true;
        session->username = Token;
        session->isCar = true;
    }

    template <class Page> Page *open(const QByteArray &reply, const QString &distance = QStringLiteral("2.5km"))
    {
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(reply));
        auto *page = new Page;
        page->idStr = QStringLiteral("2001");
        page->distance = distance;
        page->setHidesBottomBarWhenPushed(true);
        m_app->navigation()->pushViewController(page, false);
        return page;
    }

    DetailWashController *openWash(const QByteArray &items)
    {
        const int before = m_replies->count(QStringLiteral("shop_index"));
        auto *page = open<DetailWashController>(shopReply(items));
        if (!waitForShop(before + 1))
            return nullptr;
        return page;
    }

    bool waitForShop(int count = 1)
    {
        return AppHarness::waitFor([&] { return m_replies->count(QStringLiteral("shop_index")) >= count; });
    }

    static bool tapSectionRow(ShopDetailPage *page, int section, int row)
    {
        return AppHarness::tapRow(page->tableView(), page->rows()->tableRow(section, row));
    }

    static QModelIndex rowIndex(ShopDetailPage *page, int section, int row)
    {
        return page->rows()->index(page->rows()->tableRow(section, row));
    }

    static DetailWashPriceCell *itemCell(DetailWashController *page, int row)
    {
        const int tableRow = page->rows()->tableRow(2, row);
        page->tableView()->scrollTo(page->rows()->index(tableRow));
        return qobject_cast<DetailWashPriceCell *>(page->tableView()->cellForRow(tableRow));
    }

    // Shows the order button's row and gives the button.
    static QPushButton *payButton(DetailWashController *page)
    {
        const int tableRow = page->rows()->tableRow(2, page->washItems().size() + 1);
        if (tableRow < 0)
            return nullptr;
        page->tableView()->scrollTo(page->rows()->index(tableRow));
        QCoreApplication::processEvents();
        return page->payButton();
    }

private slots:
    void init() { m_app = std::make_unique<AppHarness>(); }
    void cleanup()
    {
        m_replies.reset();
        m_app.reset();
        LocationManager::setAuthorizationStatus(LocationManager::AuthorizationStatus::NotDetermined);
    }

    // The first item is chosen until another is tapped; the struck price shows only a real
    // discount; the button is made with the first title format and retitled in the other.
    void washItemsAreChosenAndOrdered()
    {
        launch();
        DetailWashController *page = openWash(ItemsAB);
        QVERIFY(page);
        QCOMPARE(page->title(), QStringLiteral("店铺详情"));
        QCOMPARE(m_app->server().last(QStringLiteral("shop_index")).formValue(QStringLiteral("type")),
                 QStringLiteral("xiche"));
        QCOMPARE(page->model()->distance, QStringLiteral("2.5km"));

        // Section 1 the details, section 2 the title, two items and the button row.
        QCOMPARE(rowIndex(page, 1, 0).data().toString(), QStringLiteral("详情"));
        QCOMPARE(rowIndex(page, 1, 1).data().toString(), QStringLiteral("洗车快"));
        QCOMPARE(rowIndex(page, 2, 0).data().toString(), QStringLiteral("服务项目"));
        QCOMPARE(rowIndex(page, 2, 3).data(TableView::ReuseIdentifierRole).toString(), QStringLiteral("DETAIL_BUTTON"));
        QCOMPARE(page->rows()->tableRow(2, 4), -1);

        DetailWashPriceCell *a = itemCell(page, 1);
        QVERIFY(a);
        QCOMPARE(a->typeLabel()->text(), QStringLiteral("标准洗车"));
        QCOMPARE(a->price()->text(), QStringLiteral("25"));
        QCOMPARE(a->realPrice()->text(), QStringLiteral("30"));
        QVERIFY(a->isSelect());
        DetailWashPriceCell *b = itemCell(page, 2);
        QVERIFY(b);
        QCOMPARE(b->realPrice()->text(), QStringLiteral(" "));
        QVERIFY(!b->isSelect());

        QPushButton *button = payButton(page);
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("确认下单 ¥25.00 元>>"));
        m_app->screenshot(QStringLiteral("washpages_wash_shop"));

        // The title row changes nothing.
        QVERIFY(tapSectionRow(page, 2, 0));
        QCOMPARE(page->currentRow(), int(DetailWashController::NothingChosen));

        QVERIFY(tapSectionRow(page, 2, 2));
        QCOMPARE(page->currentRow(), 2);
        QVERIFY(itemCell(page, 2)->isSelect());
        QVERIFY(!itemCell(page, 1)->isSelect());
        button = payButton(page);
        QCOMPARE(button->text(), QStringLiteral("确认下单 ¥40.00元>>"));

        m_app->server().respond(QStringLiteral("order_info_submit"),
                                ScriptedResponse::json(R"({"code":0,"msg":"下单成功","data":""})"));
        m_app->click(button);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
        const QList<QPair<QString, QString>> keys{
            {"shop_id", "2001"}, {"token", Token}, {"type", "xiche"}, {"xc_id", "402"}};
        QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formPairs(), keys);
        QTRY_COMPARE(m_app->topScreen()->objectName(), QStringLiteral("WashList"));
        QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
    }

    // The button row's margin is not the button: a click there leaves the choice and sends
    // nothing.
    // The prices to pay stand in one column: whatever the names and the struck prices, each
    // row's price ends where the others' do.
    void pricesStandInOneColumn()
    {
        launch();
        DetailWashController *page = openWash(
            R"({"xc_id":"401","xc_name":"标准洗车","xc_price":"25.00","originprice":"30"},)"
            R"({"xc_id":"402","xc_name":"精致洗车 内外全套","xc_price":"88.00","originprice":"0"},)"
            R"({"xc_id":"403","xc_name":"打蜡","xc_price":"128.00","originprice":"1580"})");
        QVERIFY(page);
        m_app->screenshot(QStringLiteral("wash_prices"));
        QList<int> ends;
        for (int row = 1; row <= 3; ++row) {
            DetailWashPriceCell *cell = itemCell(page, row);
            QVERIFY(cell);
            // The price is painted red: its last red column, across the window.
            const QImage shown = cell->grab().toImage();
            int end = -1;
            for (int x = 0; x < shown.width(); ++x)
                for (int y = 0; y < shown.height(); ++y) {
                    const QColor c = shown.pixelColor(x, y);
                    if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                        end = x;
                }
            QVERIFY2(end >= 0, "no price painted");
            ends << cell->mapTo(m_app->window(), QPoint(end, 0)).x();
        }
        QVERIFY2(qAbs(ends.at(0) - ends.at(1)) <= 1 && qAbs(ends.at(1) - ends.at(2)) <= 1,
                 qPrintable(QStringLiteral("prices end at %1, %2, %3").arg(ends.at(0)).arg(ends.at(1)).arg(ends.at(2))));
    }

    void theButtonRowsMarginOrdersNothing()
    {
        launch();
        DetailWashController *page = openWash(ItemsAB);
        QVERIFY(page);
        QPushButton *button = payButton(page);
        QVERIFY(button);
        const QRect row = page->tableView()->visualRect(rowIndex(page, 2, 3));
        QTest::mouseClick(page->tableView()->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 5, row.top() + 3));
        QCoreApplication::processEvents();
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
        QCOMPARE(page->payMoney(), 2500);
        QCOMPARE(page->xc_id(), QStringLiteral("401"));
    }

    // With the keys, the order button's row is the button: End goes to it (past the blank
    // row below it) and Enter on it orders the chosen item, once, as the button does.
    void enterOnTheButtonRowOrders()
    {
        launch();
        DetailWashController *page = openWash(ItemsAB);
        QVERIFY(page && QTest::qWaitForWindowActive(m_app->window()));
        page->tableView()->setFocus(Qt::TabFocusReason);
        m_app->pressKey(Qt::Key_End);
        QCOMPARE(page->tableView()->currentIndex(), rowIndex(page, 2, 3));
        m_app->pressKey(Qt::Key_Return);
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 1);
        QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formValue(QStringLiteral("xc_id")),
                 QStringLiteral("401"));
    }

    // Assistive technology hears which wash item is chosen (its row checked, the others not)
    // and the order row by what its button orders (without the "元>>" of its title); pressing a
    // row chooses it, and the order row orders the chosen item.
    void washRowsTellWhatIsChosen()
    {
        launch();
        DetailWashController *page = openWash(ItemsAB);
        QVERIFY(page);
        TableView *table = page->tableView();
        const auto row = [&](int inSection) { return table->accessibleRow(page->rows()->tableRow(2, inSection)); };
        const auto chosen = [&] {
            QList<bool> checked;
            for (int item = 1; item <= 2; ++item) {
                const QAccessible::State state = row(item)->state();
                checked << (state.checkable && state.checked);
                if (!state.checkable)
                    return QList<bool>{};
            }
            return checked;
        };
        QVERIFY(payButton(page));
        QCOMPARE(row(1)->text(QAccessible::Name), QStringLiteral("标准洗车"));
        QCOMPARE(chosen(), (QList<bool>{true, false}));
        QCOMPARE(row(3)->text(QAccessible::Name), QStringLiteral("确认下单 ¥25.00"));
        QVERIFY(!row(0)->state().checkable);

        QVERIFY(AppHarness::pressRow(table, page->rows()->tableRow(2, 2), QStringLiteral("accessible")));
        QTRY_COMPARE(chosen(), (QList<bool>{false, true}));
        QCOMPARE(row(3)->text(QAccessible::Name), QStringLiteral("确认下单 ¥40.00"));

        m_app->server().respond(QStringLiteral("order_info_submit"),
                                ScriptedResponse::json(R"({"code":0,"msg":"下单成功","data":""})"));
        QVERIFY(AppHarness::pressRow(table, page->rows()->tableRow(2, 3), QStringLiteral("accessible")));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("order_info_submit")));
        QCOMPARE(m_app->server().last(QStringLiteral("order_info_submit")).formValue(QStringLiteral("xc_id")),
                 QStringLiteral("402"));
    }

    // The order button and its row are read as what they order, "确认下单 ¥25.00", without the
    // "元>>" that decorates the title shown; the name follows the item chosen.
    void theOrderButtonIsReadWithoutItsDecoration()
    {
        launch();
        DetailWashController *page = openWash(ItemsAB);
        QVERIFY(page);
        QPushButton *button = payButton(page);
        QVERIFY(button);
        const auto names = [this] { return AccessibilityTree(m_app->window()).names(); };
        QVERIFY2(names().contains(QStringLiteral("确认下单 ¥25.00")), qPrintable(names().join(QLatin1Char('|'))));
        QVERIFY(tapSectionRow(page, 2, 2));
        button = payButton(page);
        QCOMPARE(button->text(), QStringLiteral("确认下单 ¥40.00元>>"));
        QVERIFY2(names().contains(QStringLiteral("确认下单 ¥40.00")), qPrintable(names().join(QLatin1Char('|'))));
        QCOMPARE(page->rows()->index(page->rows()->tableRow(2, 3)).data().toString(), QStringLiteral("确认下单 ¥40.00"));
        for (const QString &name : names())
            QVERIFY2(!name.contains(QStringLiteral("元>>")) && !name.endsWith(QLatin1Char('>')), qPrintable(name));
    }

    void firstTitleShowsTwoDecimals_data()
    {
        QTest::addColumn<QByteArray>("price");
        QTest::addColumn<QString>("title");
        QTest::newRow("19.9") << QByteArray("19.9") << QStringLiteral("确认下单 ¥19.90 元>>");
        QTest::newRow("number") << QByteArray("8") << QStringLiteral("确认下单 ¥8.00 元>>");
        QTest::newRow("not a price") << QByteArray("abc") << QStringLiteral("确认下单 ¥0.00 元>>");
    }

    void firstTitleShowsTwoDecimals()
    {
        QFETCH(QByteArray, price);
        QFETCH(QString, title);
        launch();
        DetailWashController *page = openWash(R"({"xc_id":"7","xc_name":"快洗","xc_price":")" + price + R"("})");
        QVERIFY(page);
        QPushButton *button = payButton(page);
        QVERIFY(button);
        QCOMPARE(button->text(), title);
    }

    // Without items there is only the title and no button; an item priced 0 orders nothing.
    void nothingToOrder()
    {
        launch();
        DetailWashController *page = openWash(QByteArray());
        QVERIFY(page);
        QCOMPARE(rowIndex(page, 2, 0).data().toString(), QStringLiteral("服务项目"));
        QCOMPARE(page->rows()->tableRow(2, 1), -1);
        QVERIFY(!payButton(page));
        m_app->navigation()->popViewController(false);

        page = openWash(R"({"xc_id":"9","xc_name":"免费","xc_price":"0"})");
        QVERIFY(page);
        QPushButton *button = payButton(page);
        QVERIFY(button);
        m_app->click(button);
        QCoreApplication::processEvents();
        QCOMPARE(pendingRequests(QStringLiteral("order_info_submit")), 0);
        QCOMPARE(m_app->server().count(QStringLiteral("order_info_submit")), 0);
    }

    // A refused order says why under "提示"; the page stays, and the button is free again.
    void refusedWashOrderShowsItsMessage()
    {
        launch();
        DetailWashController *page = openWash(ItemsAB);
        QVERIFY(page);
        m_app->server().respond(QStringLiteral("order_info_submit"),
                                ScriptedResponse::json(R"({"code":1,"msg":"该项目已下架"})"));
        QPushButton *button = payButton(page);
        m_app->click(button);
        QVERIFY(m_app->waitForAlert());
        QCOMPARE(m_app->alert()->title(), QStringLiteral("提示"));
        QCOMPARE(m_app->alert()->message(), QStringLiteral("该项目已下架"));
        m_app->tapAlert(QStringLiteral("确定"));
        QCOMPARE(m_app->topScreen(), page);
        QVERIFY(button->isEnabled());
    }

    // A later shop reply with fewer items than the chosen row falls back to the first item,
    // so the button never orders an item the page no longer shows.
    void aShorterListFallsBackToTheFirstItem()
    {
        launch();
        m_app->server().respond(QStringLiteral("shop_index"), ScriptedResponse::json(shopReply(ItemsAB)));
        auto *page = new ReloadingWash;
        page->idStr = QStringLiteral("2001");
        m_app->navigation()->pushViewController(page, false);
        QVERIFY(waitForShop());
        QVERIFY(tapSectionRow(page, 2, 2));
        QCOMPARE(page->xc_id(), QStringLiteral("402"));
        QVERIFY(payButton(page));

        m_app->server().respond(QStringLiteral("shop_index"),
                                ScriptedResponse::json(shopReply(R"({"xc_id":"501","xc_name":"快洗","xc_price":"15"})")));
        page->loadData();
        QVERIFY(waitForShop(2));
        QCOMPARE(page->xc_id(), QStringLiteral("501"));
        QCOMPARE(page->payMoney(), 1500);
        QVERIFY(itemCell(page, 1)->isSelect());
        QCOMPARE(payButton(page)->text(), QStringLiteral("确认下单 ¥15.00元>>"));
    }

    // The inspection and emissions pages: one service under "服务项目", taps change nothing.
    void serviceRows_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("service");
        QTest::newRow("inspection") << "DetailAnnually" << "nianshen" << "商铺" << "审车";
        QTest::newRow("emissions") << "DetailWeiqiVC" << "weiqi" << "店铺详情" << "尾气治理";
    }

    void serviceRows()
    {
        QFETCH(QString, page);
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, service);
        launch();
        ShopDetailPage *shop = page == QLatin1String("DetailAnnually")
                                   ? static_cast<ShopDetailPage *>(open<DetailAnnually>(shopReply()))
                                   : open<DetailWeiqiVC>(shopReply());
        QVERIFY(waitForShop());
        QCOMPARE(shop->title(), title);
        QCOMPARE(m_app->server().last(QStringLiteral("shop_index")).formPairs(),
                 (QList<QPair<QString, QString>>{{"shop_id", "2001"}, {"token", Token}, {"type", type}}));
        QCOMPARE(rowIndex(shop, 1, 0).data().toString(), QStringLiteral("服务项目"));
        QCOMPARE(rowIndex(shop, 1, 1).data().toString(), service);
        QCOMPARE(rowIndex(shop, 1, 1).data(Qt::SizeHintRole).toSize().height(), 50);
        QCOMPARE(rowIndex(shop, 2, 0).data().toString(), QStringLiteral("详情"));
        QCOMPARE(rowIndex(shop, 2, 1).data().toString(), QStringLiteral("洗车快"));

        QVERIFY(tapSectionRow(shop, 1, 1));
        QVERIFY(tapSectionRow(shop, 2, 1));
        QCoreApplication::processEvents();
        QCOMPARE(m_app->topScreen(), shop);
        m_app->screenshot(QStringLiteral("washpages_") + type + QStringLiteral("_shop"));
    }

    // "立即支付" waits for the shop's id, then opens the booking for this shop.
    void emissionsPageOpensItsBooking()
    {
        launch();
        m_app->server().hold(QStringLiteral("shop_index"));
        auto *page = open<DetailWeiqiVC>(shopReply(QByteArray(), "3005"));
        QVERIFY(m_app->server().waitForRequest(QStringLiteral("shop_index")));
        QVERIFY(page->yuYueButton());
        QCOMPARE(page->yuYueButton()->text(), QStringLiteral("立即支付"));
        QVERIFY(!page->yuYueButton()->isEnabled());
        m_app->server().release(QStringLiteral("shop_index"));
        QVERIFY(waitForShop());
        QVERIFY(page->yuYueButton()->isEnabled());

        m_app->click(page->yuYueButton());
        QTRY_COMPARE(m_app->topScreen()->objectName(), QStringLiteral("YuYueWQVC"));
        QCOMPARE(m_app->topScreen()->property("shopName").toString(), QStringLiteral("二号店"));
        QCOMPARE(m_app->topScreen()->property("shopID").toString(), QStringLiteral("3005"));
        QVERIFY(m_app->topScreen()->hidesBottomBarWhenPushed());
    }

    // A reply without the shop's id leaves the booking closed.
    void emissionsShopWithoutIdOffersNoBooking()
    {
        launch();
        auto *page = open<DetailWeiqiVC>(shopReply(QByteArray(), ""));
        QVERIFY(waitForShop());
        QVERIFY(page->model().has_value());
        QVERIFY(!page->yuYueButton()->isEnabled());
    }

    // The line runs across the text where the alignment puts it, at half the height.
    void strikeThroughLine_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("left");
        QTest::newRow("left") << int(Qt::AlignLeft) << 0;
        QTest::newRow("centred") << int(Qt::AlignHCenter) << 35;
        QTest::newRow("right") << int(Qt::AlignRight) << 70;
    }

    void strikeThroughLine()
    {
        QFETCH(int, alignment);
        QFETCH(int, left);
        QFont font;
        font.setPixelSize(14);
        const QFontMetrics metrics(font);
        const QString text = QStringLiteral("30");
        const int width = metrics.horizontalAdvance(text);
        const QSize size(width + 70, 21);
        const QRect line = StrikeThroughLabel::lineRect(text, metrics, size, Qt::Alignment(alignment));
        QCOMPARE(line, QRect(left, 10, width, 1));
        QVERIFY(StrikeThroughLabel::lineRect(QStringLiteral(" "), metrics, size, Qt::AlignLeft).isEmpty());
    }

    // Drawn: the line's colour crosses the text's middle, and nothing is drawn for a blank.
    void strikeThroughIsDrawn()
    {
        StrikeThroughLabel label;
        label.setLineColor(Qt::red);
        label.resize(80, 20);
        label.setText(QStringLiteral("30"));
        const QImage drawn = label.grab().toImage();
        QCOMPARE(drawn.pixelColor(2, 10), QColor(Qt::red));
        label.setText(QStringLiteral(" "));
        const QImage blank = label.grab().toImage();
        QVERIFY(blank.pixelColor(2, 10) != QColor(Qt::red));
    }
};

QTEST_MAIN(TestWashPages)
#include "tst_washpages.moc"
