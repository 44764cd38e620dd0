#include "shops/PlaceModel.h"
#include "shops/RecommendShopModel.h"

#include <QJsonDocument>
#include <QJsonObject>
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
};

QTEST_MAIN(TestModels)
#include "tst_models.moc"
