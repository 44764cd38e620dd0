#pragma once

#include "LocationManager.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// One answer of the geocoder: a place with its address entries ("City", "State", "Country",
// "CountryCode").
struct Placemark
{
    QString name;
    Location location;
    QVariantMap addressDictionary;
};

// Reverse geocoding without a network: the bundled table of mainland Chinese cities (each name
// ends in "市", with its province and its centre) answers with the city nearest to the
// position, when one lies within MaximumDistanceKm; farther away there is no placemark.
// Answers arrive on a later turn of the event loop and only while the geocoder lives.
class Geocoder : public QObject
{
    Q_OBJECT
public:
    struct City
    {
        QString name;
        QString province;
        Location centre;
    };
    using Completion = std::function<void(const QList<Placemark> &placemarks, bool failed)>;

    static constexpr double MaximumDistanceKm = 150.0;

    explicit Geocoder(QObject *parent = nullptr);

    void reverseGeocodeLocation(const Location &location, Completion completion);
    // Drops the answers still to come.
    void cancelGeocode();

    // The lookup behind the answers.
    static std::optional<City> nearestCity(const Location &location);
    static const QList<City> &cities();
    static double distanceKm(const Location &a, const Location &b);

private:
    quint64 m_generation = 0;
};
