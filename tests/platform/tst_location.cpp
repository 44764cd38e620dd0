#include "platform/Configuration.h"
#include "platform/Geocoder.h"
#include "platform/LocationManager.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// The stand-ins answer from the event loop on a zero timer. A marker queued after the call
// runs after any answer the call queued, so once the marker has run, an answer that has not
// come will not come.
bool queuedAnswersHaveRun()
{
    bool ran = false;
    QObject marker;   // takes the marker with it should the wait give up
    QTimer::singleShot(0, &marker, [&ran] { ran = true; });
    // qWaitFor spins the event loop until ran turns true or its default timeout passes, so false
    // means the loop never reached the marker.
    return QTest::qWaitFor([&ran] { return ran; });
}
} // namespace

// The position stand-ins: the location manager's one-shot reports and the offline geocoder.
class TestLocation : public QObject
{
    Q_OBJECT

    using Status = LocationManager::AuthorizationStatus;

private slots:
    // A manager reads the shared configuration and status, so every slot begins with no fixed
    // position, an undecided user and an unmoved source.
    void init()
    {
        Configuration::shared().clear();
        LocationManager::setAuthorizationStatus(Status::NotDetermined);
        LocationManager::resetSource();
    }
    // Runs even after a failed check ends a slot early, so a failure leaves nothing behind for
    // later slots.
    void cleanup()
    {
        Configuration::shared().clear();
        LocationManager::setAuthorizationStatus(Status::NotDetermined);
        LocationManager::resetSource();
    }

    // Requires at least 290 entries. Each needs the 市 suffix, a province, and a centre inside the
    // latitude 15 to 54 and longitude 73 to 136 box.
    void cityTableCoversMainlandCities()
    {
        const QList<Geocoder::City> &cities = Geocoder::cities();
        QVERIFY(cities.size() >= 290);
        QSet<QString> names;
        for (const Geocoder::City &city : cities) {
            QVERIFY2(city.name.endsWith(QStringLiteral("市")), qPrintable(city.name));
            QVERIFY(!city.province.isEmpty());
            QVERIFY(city.centre.latitude > 15 && city.centre.latitude < 54);
            QVERIFY(city.centre.longitude > 73 && city.centre.longitude < 136);
            names.insert(city.name);
        }
        // The set grows once per distinct name, so any duplicate name leaves it smaller than the
        // table.
        QCOMPARE(names.size(), cities.size());
    }

    // An empty city and province mean no city is expected within reach. The last three rows lie
    // far from every entry of the table.
    void nearestCityWithinReach_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("province");
        QTest::newRow("Jinan centre") << 36.6512 << 117.1201 << "济南市" << "山东省";
        QTest::newRow("Beijing south-west (default position)") << 39.827002 << 116.289711 << "北京市" << "北京市";
        QTest::newRow("Qingdao outskirts") << 36.20 << 120.45 << "青岛市" << "山东省";
        QTest::newRow("Shenzhen, not Hong Kong") << 22.55 << 114.06 << "深圳市" << "广东省";
        QTest::newRow("Urumqi") << 43.80 << 87.60 << "乌鲁木齐市" << "新疆维吾尔自治区";
        QTest::newRow("open sea") << 30.0 << 140.0 << "" << "";
        QTest::newRow("Changtang plateau") << 34.5 << 86.0 << "" << "";
        QTest::newRow("Europe") << 48.85 << 2.35 << "" << "";
    }
    void nearestCityWithinReach()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, city);
        QFETCH(QString, province);
        const std::optional<Geocoder::City> found = Geocoder::nearestCity({latitude, longitude});
        // has_value must match whether a city was expected, so both a missing answer and an
        // unwanted one fail.
        QCOMPARE(found.has_value(), !city.isEmpty());
        if (found) {
            QCOMPARE(found->name, city);
            QCOMPARE(found->province, province);
        }
    }

    // The callback runs once, from the event loop, with one placemark. That placemark's address
    // dictionary holds the city under City and the province under State.
    void reverseGeocodingAnswersLaterWithTheCity()
    {
        Geocoder geocoder;
        QList<Placemark> answer;
        int answers = 0;
        geocoder.reverseGeocodeLocation({36.6512, 117.1201}, [&](const QList<Placemark> &placemarks, bool failed) {
            answer = placemarks;
            QVERIFY(!failed);
            ++answers;
        });
        QCOMPARE(answers, 0);   // never inside the call
        QVERIFY(QTest::qWaitFor([&] { return answers == 1; }));
        QCOMPARE(answer.size(), 1);
        QCOMPARE(answer.first().addressDictionary.value(QStringLiteral("City")).toString(), QStringLiteral("济南市"));
        QCOMPARE(answer.first().addressDictionary.value(QStringLiteral("State")).toString(), QStringLiteral("山东省"));

        bool failed = false;
        // The same geocoder is reused, so answers counts on from 1 to 2. A point with no city in
        // reach answers with no placemarks and the failure flag set.
        geocoder.reverseGeocodeLocation({0, 0}, [&](const QList<Placemark> &placemarks, bool error) {
            answer = placemarks;
            failed = error;
            ++answers;
        });
        QVERIFY(QTest::qWaitFor([&] { return answers == 2; }));
        QVERIFY(answer.isEmpty());
        QVERIFY(failed);
    }

    // One request is dropped by deleting its geocoder, the other by cancelGeocode before the loop
    // runs.
    void goneOrCancelledGeocoderAnswersNothing()
    {
        int answers = 0;
        auto *geocoder = new Geocoder;
        geocoder->reverseGeocodeLocation({36.65, 117.12}, [&](const QList<Placemark> &, bool) { ++answers; });
        delete geocoder;
        Geocoder cancelled;
        cancelled.reverseGeocodeLocation({36.65, 117.12}, [&](const QList<Placemark> &, bool) { ++answers; });
        cancelled.cancelGeocode();
        // Both answers would have been queued before the marker, so a count still at zero after it
        // is final rather than early.
        QVERIFY(queuedAnswersHaveRun());
        QCOMPARE(answers, 0);
    }

    // Rows with valid false never compare their 0.0 coordinates. Spaces around the numbers and
    // negative values are accepted. Latitude 91, longitude 181, a lone number, a third number,
    // words and nan are all refused.
    void positionSetting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("plain") << "36.6512,117.1201" << true << 36.6512 << 117.1201;
        QTest::newRow("spaces") << " 39.9 , 116.4 " << true << 39.9 << 116.4;
        QTest::newRow("southern and western") << "-33.86,-151.2" << true << -33.86 << -151.2;
        QTest::newRow("empty") << "" << false << 0.0 << 0.0;
        QTest::newRow("one number") << "36.65" << false << 0.0 << 0.0;
        QTest::newRow("three numbers") << "1,2,3" << false << 0.0 << 0.0;
        QTest::newRow("words") << "north,east" << false << 0.0 << 0.0;
        QTest::newRow("latitude out of range") << "91,0" << false << 0.0 << 0.0;
        QTest::newRow("longitude out of range") << "0,181" << false << 0.0 << 0.0;
        QTest::newRow("not a number") << "nan,1" << false << 0.0 << 0.0;
    }
    void positionSetting()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const std::optional<Location> position = LocationManager::parsePosition(text);
        QCOMPARE(position.has_value(), valid);
        if (position) {
            // QCOMPARE on doubles is fuzzy, so the parsed values need not be bit-identical to the
            // literals.
            QCOMPARE(position->latitude, latitude);
            QCOMPARE(position->longitude, longitude);
        }
    }

    // With the status undecided, requesting when-in-use permission grants it at once, as the next
    // check shows.
    void managerReportsTheConfiguredPositionOnce()
    {
        Configuration::shared().setValue(QStringLiteral("location/fixed"), QStringLiteral("36.6512,117.1201"));
        LocationManager manager;
        manager.requestWhenInUseAuthorization();
        QCOMPARE(LocationManager::authorizationStatus(), Status::AuthorizedWhenInUse);
        QSignalSpy fixes(&manager, &LocationManager::didUpdateLocations);
        manager.startUpdatingLocation();
        // The fix is queued, so the spy stays empty until wait() spins the event loop.
        QCOMPARE(fixes.count(), 0);
        QVERIFY(fixes.wait());
        // The first emission's first argument is the QList<Location> of fixes.
        const auto locations = fixes.first().first().value<QList<Location>>();
        QCOMPARE(locations.size(), 1);
        QCOMPARE(locations.first().latitude, 36.6512);
    }

    // The refused row carries a usable position, so a refusal wins over having one. The other rows
    // are authorized but give an empty or unparsable setting, which yields LocationUnknown.
    void managerWithoutPermissionOrPositionReportsAnError_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("error");
        QTest::newRow("refused") << "36.6,117.1" << true << int(LocationManager::Error::Denied);
        QTest::newRow("no position") << "" << false << int(LocationManager::Error::LocationUnknown);
        QTest::newRow("bad position") << "x,y" << false << int(LocationManager::Error::LocationUnknown);
    }
    void managerWithoutPermissionOrPositionReportsAnError()
    {
        QFETCH(QString, setting);
        QFETCH(bool, refused);
        QFETCH(int, error);
        Configuration::shared().setValue(QStringLiteral("location/fixed"), setting);
        LocationManager::setAuthorizationStatus(refused ? Status::Denied : Status::AuthorizedWhenInUse);
        LocationManager manager;
        manager.requestWhenInUseAuthorization();   // a refusal stands
        QSignalSpy fixes(&manager, &LocationManager::didUpdateLocations);
        QSignalSpy errors(&manager, &LocationManager::didFailWithError);
        manager.startUpdatingLocation();
        // Only the error signal fires; the fixes spy must stay empty.
        QVERIFY(errors.wait());
        QCOMPARE(int(errors.first().first().value<LocationManager::Error>()), error);
        QCOMPARE(fixes.count(), 0);
    }

    // Starting before the user has answered holds the request back. Setting the status later
    // releases the fix without a second start.
    void managerWaitsForPermissionAndStopsWhenAsked()
    {
        Configuration::shared().setValue(QStringLiteral("location/fixed"), QStringLiteral("36.6,117.1"));
        LocationManager waiting;
        QSignalSpy waitingFixes(&waiting, &LocationManager::didUpdateLocations);
        waiting.startUpdatingLocation();
        QVERIFY(queuedAnswersHaveRun());
        QCOMPARE(waitingFixes.count(), 0);   // no answer from the user yet
        LocationManager::setAuthorizationStatus(Status::AuthorizedWhenInUse);
        QVERIFY(waitingFixes.wait());

        // Stopping before the loop runs cancels the fix that starting queued.
        LocationManager stopped;
        QSignalSpy stoppedFixes(&stopped, &LocationManager::didUpdateLocations);
        stopped.startUpdatingLocation();
        stopped.stopUpdatingLocation();
        QVERIFY(queuedAnswersHaveRun());
        QCOMPARE(stoppedFixes.count(), 0);
    }

    // A manager keeps reporting while it runs: each move of the source reaches it, with the
    // heading when there is one; a stopped manager hears nothing of it.
    void runningManagerFollowsTheSourceUntilStopped()
    {
        LocationManager::setAuthorizationStatus(Status::AuthorizedWhenInUse);
        Configuration::shared().setValue(QStringLiteral("location/fixed"), QStringLiteral("36.6,117.1"));
        LocationManager running;
        LocationManager stopped;
        QSignalSpy fixes(&running, &LocationManager::didUpdateLocations);
        QSignalSpy headings(&running, &LocationManager::didUpdateHeading);
        QSignalSpy stoppedFixes(&stopped, &LocationManager::didUpdateLocations);
        running.startUpdatingLocation();
        stopped.startUpdatingLocation();
        stopped.stopUpdatingLocation();
        // The first fix is the configured position and carries no heading, so didUpdateHeading has
        // not fired.
        QVERIFY(fixes.wait());
        QCOMPARE(headings.count(), 0);

        // moveSource changes the shared source, and each running manager reports it. The 45-degree
        // heading arrives through didUpdateHeading, and currentPosition follows the move.
        LocationManager::moveSource({36.7, 117.2}, 45.0);
        // QTRY_COMPARE keeps spinning the event loop until the second fix arrives or time runs
        // out.
        QTRY_COMPARE(fixes.count(), 2);
        const Location moved = fixes.last().first().value<QList<Location>>().first();
        QCOMPARE(moved.latitude, 36.7);
        QCOMPARE(moved.longitude, 117.2);
        QCOMPARE(headings.count(), 1);
        QCOMPARE(headings.first().first().toDouble(), 45.0);
        QCOMPARE(LocationManager::currentPosition()->latitude, 36.7);

        running.stopUpdatingLocation();
        // Moved without a heading, to a point that neither manager should report now.
        LocationManager::moveSource({36.8, 117.3});
        // Gives any queued report 20 ms to arrive, so the unchanged counts mean something.
        QTest::qWait(20);
        QCOMPARE(fixes.count(), 2);
        QCOMPARE(stoppedFixes.count(), 0);
        // Dropping the move makes currentPosition fall back to the configured latitude, 36.6.
        LocationManager::resetSource();
        QCOMPARE(LocationManager::currentPosition()->latitude, 36.6);
    }
};

QTEST_MAIN(TestLocation)
#include "tst_location.moc"
