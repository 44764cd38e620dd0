/*
 * Tests the shop models: JSON dictionaries filling shop and city records, the recommended-shop
 * rows with logos fetched from a local fake HTTP server, list replies read into areas and shops,
 * and the care-list rows. Each slot builds its input from literal JSON through parse and checks
 * fields, roles or signals. The list models run under QAbstractItemModelTester in QtTest mode, so
 * any break of the item-model contract during the test also fails it.
 */
#include "support/FakeHttpServer.h"

#include "platform/ImageLoader.h"
#include "platform/TableView.h"
#include "shell/ApiReply.h"
#include "shops/CareListModel.h"
#include "shops/PlaceModel.h"
#include "shops/RecommendShopListModel.h"
#include "shops/RecommendShopModel.h"
#include "shops/ServiceListPage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// The shop and city records fill themselves key by key from server dictionaries.
class TestModels : public QObject
{
    Q_OBJECT

    static QJsonObject parse(const QByteArray &json) { return QJsonDocument::fromJson(json).object(); }

private slots:
    void shopFromDictionary()
    {
        // The dictionary mixes numbers, numeric strings, an unknown key and a null logo. The
        // checks below expect numbers to come back as text, the unknown key to be ignored and null
        // to give an empty logo.
        const QJsonObject dict = parse(R"({"shop_id":2088123456789012,"shop_name":"一号店","shop_star":"4.5",
            "server_time":12,"is_xiche":1,"city_id":"137","gps_lat":36.6512,"unknown":"x","shop_logo":null})");
        const RecommendShopModel all = RecommendShopModel::modelWithDict(dict);
        QCOMPARE(all.shop_id, QStringLiteral("2088123456789012"));
        QCOMPARE(all.shop_name, QStringLiteral("一号店"));
        // shop_star arrives as the string "4.5" but compares equal to the double 4.5, so the
        // record converts it to a number.
        QCOMPARE(all.shop_star, 4.5);
        QCOMPARE(all.server_time, QStringLiteral("12"));
        QCOMPARE(all.is_xiche, QStringLiteral("1"));
        QCOMPARE(all.gps_lat, QStringLiteral("36.6512"));
        QCOMPARE(all.city_id, QStringLiteral("137"));
        QVERIFY(all.shop_logo.isEmpty());

        // The home list copies fifteen keys: everything but the city id.
        QCOMPARE(RecommendShopModel::homeListKeys().size(), 15);
        QVERIFY(!RecommendShopModel::homeListKeys().contains(QStringLiteral("city_id")));
    }

    void cityEntryFromDictionary()
    {
        PlaceModel place;
        const QJsonObject dict = parse(R"({"id":137,"city_name":"济南市","is_open":"1","provice_name":"山东省"})");
        // Keys are fed one at a time, in QJsonObject's sorted key order, the same way a server
        // dictionary is walked.
        for (auto it = dict.begin(); it != dict.end(); ++it)
            place.setValueForKey(it.key(), it.value());
        // The JSON key "id" ends up in idStr, and the number 137 becomes the string "137".
        QCOMPARE(place.idStr, QStringLiteral("137"));
        QCOMPARE(place.city_name, QStringLiteral("济南市"));
        QCOMPARE(place.is_open, QStringLiteral("1"));
        // valueForKey is asked by field name (idStr), not by the JSON key.
        QCOMPARE(place.valueForKey(QStringLiteral("idStr")), QStringLiteral("137"));
        // provice_name is not kept: reading it back gives an empty string.
        QVERIFY(place.valueForKey(QStringLiteral("provice_name")).isEmpty());
    }

    // The rows follow the list they are given; a logo is asked for once, when a row's picture
    // is first wanted, and its rows are redrawn when it arrives.
    void shopRowsAndTheirLogos()
    {
        FakeHttpServer server;
        QVERIFY(server.listen());
        server.respond(QStringLiteral("/logo.png"), ScriptedResponse::picture(Qt::red));
        // Clearing the shared cache stops a picture left over from an earlier test from answering
        // the lookup, which would leave the server count at 0 instead of 1.
        ImageLoader::shared().clear();

        RecommendShopListModel rows;
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<RecommendShopModel> shops(3);
        for (int i = 0; i < shops.size(); ++i) {
            shops[i].shop_name = QStringLiteral("店%1").arg(i);
            shops[i].shop_addr = QStringLiteral("路%1号").arg(i);
            shops[i].distance_str = QStringLiteral("%1km").arg(i);
        }
        shops[0].shop_logo = server.baseUrl() + QStringLiteral("/logo.png");
        // Rows 0 and 2 share one URL, so a single download has to serve both rows.
        shops[2].shop_logo = shops[0].shop_logo;
        // A file URL: this row is expected never to yield a picture and never to be redrawn.
        shops[1].shop_logo = QStringLiteral("file:///etc/passwd");
        rows.setShops(shops);
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.index(1).data().toString(), QStringLiteral("店1"));
        // The description is the distance, a space, then the address: "1km 路1号".
        QCOMPARE(rows.index(1).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("1km 路1号"));
        // Setting the list fetches nothing; logos are only requested on first read.
        QCOMPARE(server.count(QStringLiteral("/logo.png")), 0);

        // The spy is attached before the first logo reads so it catches the redraw signals they
        // lead to.
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        // While a download is pending, the logo role returns an invalid QVariant.
        QVERIFY(!rows.index(0).data(RecommendShopListModel::LogoRole).isValid());
        QVERIFY(!rows.index(2).data(RecommendShopListModel::LogoRole).isValid());
        QVERIFY(!rows.index(1).data(RecommendShopListModel::LogoRole).isValid());
        // Two signals, one each for rows 0 and 2; row 1 adds none.
        QTRY_COMPARE(changed.size(), 2);   // both rows with that logo
        QCOMPARE(server.count(QStringLiteral("/logo.png")), 1);
        QCOMPARE(rows.index(2).data(RecommendShopListModel::LogoRole).value<QPixmap>().toImage().pixelColor(0, 0),
                 QColor(Qt::red));

        rows.setShops({});
        QCOMPARE(rows.rowCount(), 0);
    }

    // A list reply's "code" is not read: its areas are read whatever it says, and it is a page
    // when it holds the list.
    void serviceListReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<bool>("isPage");
        QTest::addColumn<QStringList>("areaIds");
        QTest::addColumn<QStringList>("shopIds");
        // Area entries missing an id or a county_name, or that are not objects, are dropped. Ids
        // may be numbers or strings, which gives ["11","13"]. The non-object shop is skipped.
        QTest::newRow("page") << QByteArray(R"({"code":0,"data":{"area_list":[{"id":11,"county_name":"历下区"},
            {"county_name":"无编号"},{"id":"12"},{"id":"13","county_name":"天桥区"},"x"],
            "baoyang_list":[{"shop_id":1},"not a shop",{"shop_id":"2"}]}})")
            << true << true << QStringList{"11", "13"} << QStringList{"1", "2"};
        QTest::newRow("empty page") << QByteArray(R"({"code":0,"data":{"baoyang_list":[]}})") << true << true
                                    << QStringList() << QStringList();
        // Without the named list the reply still parses, but it is not a page.
        QTest::newRow("no list") << QByteArray(R"({"code":0,"data":{}})") << true << false << QStringList() << QStringList();
        QTest::newRow("data of another type") << QByteArray(R"({"code":0,"data":"none"})") << true << false << QStringList()
                                              << QStringList();
        // code 1 is ignored: areas and shops are read as usual.
        QTest::newRow("refused, with areas and shops")
            << QByteArray(R"({"code":1,"msg":"x","data":{"area_list":[{"id":"11","county_name":"历下区"}],
                "baoyang_list":[{"shop_id":1}]}})")
            << true << true << QStringList{"11"} << QStringList{"1"};
        QTest::newRow("refused, areas only") << QByteArray(R"({"code":1,"data":{"area_list":[{"id":"11","county_name":"历下区"}]}})")
                                             << true << false << QStringList{"11"} << QStringList();
        // A top-level array is not an object, so parsed is false.
        QTest::newRow("not an object") << QByteArray("[1,2]") << false << false << QStringList() << QStringList();
    }
    void serviceListReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, parsed);
        QFETCH(bool, isPage);
        QFETCH(QStringList, areaIds);
        QFETCH(QStringList, shopIds);
        const QJsonDocument document = QJsonDocument::fromJson(reply);
        // An array document is passed on as an array value so that ApiReply sees a non-object
        // rather than an empty object.
        const QJsonValue value = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        const ServiceListPage page = ServiceListPage::read(ApiReply(value), QStringLiteral("baoyang_list"));
        QCOMPARE(page.parsed, parsed);
        QCOMPARE(page.isPage, isPage);
        QCOMPARE(page.areaIds, areaIds);
        // Area names are kept in step with ids, one for each.
        QCOMPARE(page.areaNames.size(), page.areaIds.size());
        QStringList ids;
        for (const CareModel &shop : page.shops)
            ids.append(shop.shop_id);
        QCOMPARE(ids, shopIds);
    }

    void careListRows()
    {
        CareListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QJsonObject dict = parse(R"({"shop_id":7,"shop_name":"七号店","shop_addr":"路7号","distance_str":"2.1km",
            "shop_star":3.5,"server_time":40,"unknown":1})");
        // Two rows are appended, one filled and one default. Appending an empty list on the next
        // line adds nothing, so the count stays at 2.
        model.append({CareModel::modelWithDict(dict), CareModel()});
        model.append({});
        QCOMPARE(model.rowCount(), 2);
        const QModelIndex first = model.index(0);
        QCOMPARE(model.shopAt(0).shop_id, QStringLiteral("7"));
        QCOMPARE(model.shopAt(0).rating(), 3.5);
        // countText wraps server_time: 40 gives "已保养40辆".
        QCOMPARE(model.shopAt(0).countText(), QStringLiteral("已保养40辆"));
        QCOMPARE(first.data(Qt::DisplayRole).toString(), QStringLiteral("七号店"));
        // The accessible text joins name, distance and address with spaces.
        QCOMPARE(first.data(Qt::AccessibleTextRole).toString(), QStringLiteral("七号店 2.1km 路7号"));
        QCOMPARE(first.data(TableView::ReuseIdentifierRole).toString(), QStringLiteral("CAREID"));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestModels)
#include "tst_models.moc"
