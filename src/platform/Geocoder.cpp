/*
 * Answers reverse-geocoding requests from a city table read once from a resource. cities() loads
 * the table on first use, and nearestCity scans it with the great-circle distanceKm.
 * reverseGeocodeLocation posts the lookup to the event loop, tagged with a generation number that
 * cancelGeocode bumps, so answers still queued are dropped.
 */
#include "Geocoder.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <cmath>

static void initGeocoderResources()
{
    // The table lives in the resource file of a static library.
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(resources);
    }
}

namespace {
QList<Geocoder::City> loadCities()
{
    initGeocoderResources();
    QList<Geocoder::City> cities;
    QFile file(QStringLiteral(":/texts/cities.tsv"));
    // A resource that cannot be opened leaves the table empty, and then every lookup finds no
    // city.
    if (!file.open(QIODevice::ReadOnly))
        return cities;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Each row is name, province, latitude and longitude, tab-separated. Rows with another
        // field count, or with a number that does not parse, are skipped.
        if (fields.size() != 4)
            continue;
        bool latitudeOk = false;
        bool longitudeOk = false;
        const Location centre{fields.at(2).toDouble(&latitudeOk), fields.at(3).toDouble(&longitudeOk)};
        if (latitudeOk && longitudeOk)
            cities.append({fields.at(0), fields.at(1), centre});
    }
    return cities;
}
} // namespace

Geocoder::Geocoder(QObject *parent) : QObject(parent) {}

const QList<Geocoder::City> &Geocoder::cities()
{
    // Function-local static: loaded on the first call and shared by every later one.
    static const QList<City> table = loadCities();
    return table;
}

double Geocoder::distanceKm(const Location &a, const Location &b)
{
    // Great-circle distance on a sphere of the earth's mean radius.
    constexpr double EarthRadiusKm = 6371.0;
    constexpr double Radians = M_PI / 180.0;
    const double dLat = (b.latitude - a.latitude) * Radians;
    const double dLon = (b.longitude - a.longitude) * Radians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(a.latitude * Radians) * std::cos(b.latitude * Radians)
                           * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Clamping h to 1 keeps asin defined when rounding pushes h just above 1. Example: two points
    // one degree of latitude apart on the same meridian are about 111.2 km apart.
    return 2 * EarthRadiusKm * std::asin(std::sqrt(std::min(1.0, h)));
}

std::optional<Geocoder::City> Geocoder::nearestCity(const Location &location)
{
    const City *best = nullptr;
    double bestDistance = MaximumDistanceKm;
    for (const City &city : cities()) {
        const double distance = distanceKm(location, city.centre);
        // Starting from MaximumDistanceKm keeps cities farther than 150 km out. With <=, a city at
        // exactly 150 km counts, and of two cities at equal distance the later one in the table
        // wins.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = &city;
        }
    }
    if (!best)
        return std::nullopt;
    return *best;
}

void Geocoder::reverseGeocodeLocation(const Location &location, Completion completion)
{
    const quint64 generation = m_generation;
    // The timer has this as its context, so nothing runs once the geocoder is destroyed.
    QTimer::singleShot(0, this, [this, generation, location, completion = std::move(completion)] {
        if (generation != m_generation || !completion)
            return;
        QList<Placemark> placemarks;
        if (const std::optional<City> city = nearestCity(location)) {
            Placemark placemark;
            placemark.name = city->name;
            placemark.location = location;
            placemark.addressDictionary = {{QStringLiteral("City"), city->name},
                                           {QStringLiteral("State"), city->province},
                                           {QStringLiteral("Country"), QStringLiteral("中国")},
                                           {QStringLiteral("CountryCode"), QStringLiteral("CN")}};
            placemarks.append(placemark);
        }
        // An empty list is reported as failed.
        completion(placemarks, placemarks.isEmpty());
    });
}

void Geocoder::cancelGeocode()
{
    ++m_generation;
}
