/*
 * Checks two pieces of a shop row. CareModel::distanceText turns zero or empty distances into a
 * single space and passes any other text through unchanged. StarRatingView::filledWidth maps a
 * rating to a filled width, and a grabbed StarRatingView confirms that width in its drawn pixels.
 */
#include "shops/CareModel.h"
#include "shops/StarRatingView.h"

#include <QImage>
#include <QTest>

// What a shop row shows beside the name: the distance text and the star rating.
class TestShopRows : public QObject
{
    Q_OBJECT

private slots:
    void distanceText_data()
    {
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("shown");
        QTest::newRow("under a kilometre") << "0.8km" << "0.8km";
        QTest::newRow("metres") << "850m" << "850m";
        QTest::newRow("kilometres") << "3.2km" << "3.2km";
        // Zero in any spelling shows as one space: "0km", "0.0 km", ".0", "0.km" and "  00 m ". A
        // blank string does too. ".km" has no digit, so it stays as it is. "0.05" has a nonzero
        // digit, so it stays as well.
        QTest::newRow("zero") << "0km" << " ";
        QTest::newRow("zero point zero") << "0.0 km" << " ";
        QTest::newRow("absent") << "" << " ";
        QTest::newRow("words") << "未知" << "未知";
        QTest::newRow("a point and a fraction") << ".5km" << ".5km";
        QTest::newRow("a point and zero") << ".0" << " ";
        QTest::newRow("zero and a point") << "0.km" << " ";
        QTest::newRow("a point alone") << ".km" << ".km";
        QTest::newRow("spaced zero") << "  00 m " << " ";
        QTest::newRow("zero then a number") << "0.05" << "0.05";
    }
    void distanceText()
    {
        QFETCH(QString, distance);
        QFETCH(QString, shown);
        CareModel shop;
        shop.distance_str = distance;
        QCOMPARE(shop.distanceText(), shown);
    }

    void starsFillToTheRating_data()
    {
        QTest::addColumn<double>("rating");
        QTest::addColumn<int>("filled");
        QTest::newRow("none") << 0.0 << 0;
        // Going by these rows, each rating point fills 18 pixels, so 2.5 gives 45. Values are
        // clamped to 0..90, and NaN gives 0. A rating of 3.3 expects 60 rather than 59.4 cut down
        // to 59.
        QTest::newRow("half") << 2.5 << 45;
        QTest::newRow("a part of a point shows whole") << 3.3 << 60;
        QTest::newRow("full") << 5.0 << 90;
        QTest::newRow("above five") << 7.0 << 90;
        QTest::newRow("negative") << -1.0 << 0;
        QTest::newRow("not a number") << qQNaN() << 0;
    }
    void starsFillToTheRating()
    {
        QFETCH(double, rating);
        QFETCH(int, filled);
        QCOMPARE(StarRatingView::filledWidth(rating), filled);

        // Drawn: the first star is yellow exactly when its middle is filled, the last one only
        // near a full rating; hollow stars are always there.
        StarRatingView view;
        view.setRating(rating);
        const QImage image = view.grab().toImage();
        auto yellow = [&image](int x) {
            const QColor c = image.pixelColor(x, 10);
            return c.red() > 200 && c.green() > 150 && c.blue() < 100;
        };
        // With 18 pixels per star, the first star's middle is at x 9 and the fifth star's middle
        // is at 4*18+9 = 81. At a rating of 2.5, filled is 45, so x 9 is yellow and x 81 is not.
        QCOMPARE(yellow(9), filled > 9);
        QCOMPARE(yellow(81), filled > 81);
    }
};

QTEST_MAIN(TestShopRows)
#include "tst_shoprows.moc"
