#include "shops/PlaceModel.h"
#include "shops/RecommendShopListModel.h"
#include "shops/RecommendShopModel.h"

#include "support/FakeHttpServer.h"

#include "platform/ImageLoader.h"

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
        const QJsonObject dict = parse(R"({"shop_id":2088123456789012,"shop_name":"一号店","shop_star":"4.5",
            "server_time":12,"is_xiche":1,"city_id":"137","gps_lat":36.6512,"unknown":"x","shop_logo":null})");
        const RecommendShopModel all = RecommendShopModel::modelWithDict(dict);
        QCOMPARE(all.shop_id, QStringLiteral("2088123456789012"));
        QCOMPARE(all.shop_name, QStringLiteral("一号店"));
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
        for (auto it = dict.begin(); it != dict.end(); ++it)
            place.setValueForKey(it.key(), it.value());
        QCOMPARE(place.idStr, QStringLiteral("137"));
        QCOMPARE(place.city_name, QStringLiteral("济南市"));
        QCOMPARE(place.is_open, QStringLiteral("1"));
        QCOMPARE(place.valueForKey(QStringLiteral("idStr")), QStringLiteral("137"));
        QVERIFY(place.valueForKey(QStringLiteral("provice_name")).isEmpty());
    }

    // The rows follow the list they are given; a logo is asked for once, when a row's picture
    // is first wanted, and its rows are redrawn when it arrives.
    void shopRowsAndTheirLogos()
    {
        FakeHttpServer server;
        QVERIFY(server.listen());
        server.respond(QStringLiteral("/logo.png"), ScriptedResponse::picture(Qt::red));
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
        shops[2].shop_logo = shops[0].shop_logo;
        shops[1].shop_logo = QStringLiteral("file:///etc/passwd");
        rows.setShops(shops);
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.index(1).data().toString(), QStringLiteral("店1"));
        QCOMPARE(rows.index(1).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("1km 路1号"));
        QCOMPARE(server.count(QStringLiteral("/logo.png")), 0);

        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        QVERIFY(!rows.index(0).data(RecommendShopListModel::LogoRole).isValid());
        QVERIFY(!rows.index(2).data(RecommendShopListModel::LogoRole).isValid());
        QVERIFY(!rows.index(1).data(RecommendShopListModel::LogoRole).isValid());
        QTRY_COMPARE(changed.size(), 2);   // both rows with that logo
        QCOMPARE(server.count(QStringLiteral("/logo.png")), 1);
        QCOMPARE(rows.index(2).data(RecommendShopListModel::LogoRole).value<QPixmap>().toImage().pixelColor(0, 0),
                 QColor(Qt::red));

        rows.setShops({});
        QCOMPARE(rows.rowCount(), 0);
    }
};

QTEST_MAIN(TestModels)
#include "tst_models.moc"
