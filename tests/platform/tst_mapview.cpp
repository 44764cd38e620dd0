/*
 * Tests the map widget through its public coordinate, tracking, zoom, scale-bar and annotation
 * calls, each slot on its own MapView. Coordinates put the centre at the widget's middle, with
 * north up and east to the right. Tracking follows each location report until a mouse drag turns
 * it off. The wheel and keys halve or double metres per pixel, up to MaximumScale. The view
 * provider decides which annotations become pin views without dropping any.
 */
#include "support/AppHarness.h"

#include "platform/MapView.h"

#include <QTest>

// The map widget: where coordinates land, following the user until a hand moves the map,
// zooming, the scale bar, and which annotations are drawn.
class TestMapView : public QObject
{
    Q_OBJECT

private slots:
    void coordinatesRoundTrip()
    {
        // Sized 375 by 600, the middle is 187.5, 300, where the centre coordinate must land.
        MapView map;
        map.resize(375, 600);
        map.setCenterCoordinate({36.65, 117.12});
        QCOMPARE(map.pointForCoordinate({36.65, 117.12}), QPointF(187.5, 300));
        const QPointF north = map.pointForCoordinate({36.66, 117.12});
        QVERIFY(north.y() < 300);
        QCOMPARE(north.x(), 187.5);
        const QPointF east = map.pointForCoordinate({36.65, 117.13});
        QVERIFY(east.x() > 187.5);
        // A point turned into a coordinate and back must return within 1e-6 pixels of 20, 590.
        const Location back = map.coordinateForPoint(QPointF(20, 590));
        const QPointF again = map.pointForCoordinate(back);
        QVERIFY(qAbs(again.x() - 20) < 1e-6 && qAbs(again.y() - 590) < 1e-6);
    }

    // Following moves the centre to each report; dragging the map stops it.
    void followsUntilMovedByHand()
    {
        MapView map;
        map.resize(375, 600);
        map.show();
        map.setShowsUserLocation(true);
        map.setUserTrackingMode(MapView::TrackingMode::Follow);
        // The second member can be absent, as nullopt shows. Following recentres the map either
        // way, and the accessible description gives the latitude to six decimals.
        map.updateLocationData({{36.65, 117.12}, 30.0});
        QCOMPARE(map.centerCoordinate().latitude, 36.65);
        map.updateLocationData({{36.70, 117.20}, std::nullopt});
        QCOMPARE(map.centerCoordinate().longitude, 117.20);
        QVERIFY(map.accessibleDescription().contains(QStringLiteral("36.700000")));

        // A drag of 60 pixels right and 40 down sets tracking to None.
        QTest::mousePress(&map, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(&map, QPoint(160, 140));
        QTest::mouseRelease(&map, Qt::LeftButton, {}, QPoint(160, 140));
        QCOMPARE(map.userTrackingMode(), MapView::TrackingMode::None);
        QVERIFY(map.centerCoordinate().latitude > 36.70);   // dragged down: north comes into view
        // After the drag, a report east of the centre no longer recentres the map.
        map.updateLocationData({{36.80, 117.30}, std::nullopt});
        QVERIFY(map.centerCoordinate().longitude < 117.30);
    }

    void zoomsWithWheelAndKeys()
    {
        MapView map;
        map.resize(375, 600);
        map.show();
        const double start = map.metresPerPixel();
        // One wheel notch of 120 halves metres per pixel; two minus keys then double it twice,
        // ending at twice the start.
        AppHarness::wheelAt(&map, QPoint(100, 100), QPoint(0, 120));
        QCOMPARE(map.metresPerPixel(), start / 2);
        QTest::keyClick(&map, Qt::Key_Minus);
        QTest::keyClick(&map, Qt::Key_Minus);
        QCOMPARE(map.metresPerPixel(), start * 2);
        // A scale past MaximumScale is clamped to it rather than refused.
        map.setMetresPerPixel(1e9);
        QCOMPARE(map.metresPerPixel(), MapView::MaximumScale);
        const Location before = map.centerCoordinate();
        QTest::keyClick(&map, Qt::Key_Right);
        QVERIFY(map.centerCoordinate().longitude > before.longitude);
    }

    // In every row the length fits within the 100 pixels passed: 3 m a pixel allows 300 m and
    // gives 200 m, and 70 m allows 7000 m and gives 5000 m. From 1000 m the text switches from 米
    // to 公里.
    void scaleBar_data()
    {
        QTest::addColumn<double>("metresPerPixel");
        QTest::addColumn<double>("metres");
        QTest::addColumn<QString>("text");
        QTest::newRow("10 m a pixel") << 10.0 << 1000.0 << "1公里";
        QTest::newRow("3 m a pixel") << 3.0 << 200.0 << "200米";
        QTest::newRow("0.5 m a pixel") << 0.5 << 50.0 << "50米";
        QTest::newRow("70 m a pixel") << 70.0 << 5000.0 << "5公里";
        QTest::newRow("180 m a pixel") << 180.0 << 10000.0 << "10公里";
    }
    void scaleBar()
    {
        QFETCH(double, metresPerPixel);
        QFETCH(double, metres);
        QFETCH(QString, text);
        QCOMPARE(MapView::scaleBarMetres(metresPerPixel, 100), metres);
        QCOMPARE(MapView::distanceText(metres), text);
    }

    // Every annotation is kept; only those the provider gives a view for are drawn.
    void providerDecidesWhatIsDrawn()
    {
        // With no provider set, no annotation is drawn.
        MapView map;
        map.addAnnotation({{36.65, 117.12}, QStringLiteral("洗车店")});
        map.addAnnotation({{36.66, 117.13}, QString()});
        QVERIFY(map.pinViews().isEmpty());
        // Setting the provider applies it to annotations already added. The untitled one stays in
        // annotations() but gets no pin view.
        map.setViewProvider([](const PointAnnotation &annotation) -> std::optional<PinAnnotationView> {
            if (annotation.title.isEmpty())
                return std::nullopt;
            return PinAnnotationView{QStringLiteral("pin"), PinAnnotationView::Color::Green, false};
        });
        QCOMPARE(map.annotations().size(), 2);
        QCOMPARE(map.pinViews().size(), 1);
        // Each pin view entry pairs the annotation, as first, with the view the provider gave it.
        QCOMPARE(map.pinViews().first().first.title, QStringLiteral("洗车店"));
        QVERIFY(map.accessibleDescription().contains(QStringLiteral("洗车店")));
    }
};

QTEST_MAIN(TestMapView)
#include "tst_mapview.moc"
