/*
 * Provides a location source that all managers share: one authorization status, one position and
 * heading set by `moveSource` (otherwise the configured "location/fixed"), and a list of the live
 * managers. A manager that is updating never reports inside the call that changed things. It
 * schedules a report on the event loop, and every status change or source move schedules one
 * again. A report first checks permission, then emits the heading if there is one, then the
 * position.
 */
#include "LocationManager.h"

#include "Configuration.h"

#include <QPointer>
#include <QTimer>
#include <cmath>

namespace {
LocationManager::AuthorizationStatus &sharedStatus()
{
    static LocationManager::AuthorizationStatus status = LocationManager::AuthorizationStatus::NotDetermined;
    return status;
}

struct Source
{
    // Empty until `moveSource` runs; `resetSource` empties it again so the configured position
    // applies.
    std::optional<Location> position;
    std::optional<double> heading;
};

Source &source()
{
    static Source moved;
    return moved;
}

// The managers alive, so that a change of permission reaches those waiting for it.
QList<QPointer<LocationManager>> &liveManagers()
{
    static QList<QPointer<LocationManager>> managers;
    return managers;
}
} // namespace

LocationManager::LocationManager(QObject *parent) : QObject(parent)
{
    liveManagers().append(this);
}

LocationManager::~LocationManager()
{
    liveManagers().removeAll(this);
    // Also prunes any entries already null.
    liveManagers().removeAll(nullptr);
}

void LocationManager::requestWhenInUseAuthorization()
{
    m_authorizationRequested = true;
    // Only an undecided status changes here; a Denied status stays denied.
    if (authorizationStatus() == AuthorizationStatus::NotDetermined)
        setAuthorizationStatus(AuthorizationStatus::AuthorizedWhenInUse);
}

LocationManager::AuthorizationStatus LocationManager::authorizationStatus()
{
    return sharedStatus();
}

void LocationManager::setAuthorizationStatus(AuthorizationStatus status)
{
    if (sharedStatus() == status)
        return;
    sharedStatus() = status;
    // Managers started before the answer was known report now.
    const QList<QPointer<LocationManager>> managers = liveManagers();
    for (const QPointer<LocationManager> &manager : managers)
        if (manager && manager->m_updating)
            manager->scheduleReport();
}

void LocationManager::startUpdatingLocation()
{
    m_updating = true;
    scheduleReport();
}

void LocationManager::stopUpdatingLocation()
{
    m_updating = false;
    // The generation bump makes any report already queued do nothing.
    ++m_generation;
}

void LocationManager::scheduleReport()
{
    // Each new schedule supersedes earlier ones. Two moves in one turn queue generations 1 and 2,
    // and only the second reports.
    const quint64 generation = ++m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (m_updating && generation == m_generation)
            report();
    });
}

void LocationManager::report()
{
    switch (authorizationStatus()) {
    case AuthorizationStatus::NotDetermined:
        return;   // waits for the user's answer
    case AuthorizationStatus::Denied:
        emit didFailWithError(Error::Denied);
        return;
    case AuthorizationStatus::AuthorizedWhenInUse:
        break;
    }
    const std::optional<Location> position = currentPosition();
    if (!position) {
        emit didFailWithError(Error::LocationUnknown);
        return;
    }
    // A slot receiving the heading may stop this manager or delete it, so the position is sent
    // only if it still exists and is still updating.
    QPointer<LocationManager> self(this);
    if (source().heading)
        emit didUpdateHeading(*source().heading);
    if (self && m_updating)
        emit didUpdateLocations({*position});
}

void LocationManager::moveSource(const Location &position, std::optional<double> heading)
{
    source() = {position, heading};
    const QList<QPointer<LocationManager>> managers = liveManagers();
    for (const QPointer<LocationManager> &manager : managers)
        if (manager && manager->m_updating)
            manager->scheduleReport();
}

void LocationManager::resetSource()
{
    source() = {};
}

std::optional<Location> LocationManager::currentPosition()
{
    return source().position ? source().position : configuredPosition();
}

std::optional<Location> LocationManager::configuredPosition()
{
    return parsePosition(Configuration::shared().value(QStringLiteral("location/fixed")));
}

std::optional<Location> LocationManager::parsePosition(const QString &text)
{
    // "31.2, 121.5" gives latitude 31.2 and longitude 121.5. "1,2,3", "91,0" and "0,nan" are
    // rejected.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool latitudeOk = false;
    bool longitudeOk = false;
    const double latitude = parts.at(0).trimmed().toDouble(&latitudeOk);
    const double longitude = parts.at(1).trimmed().toDouble(&longitudeOk);
    if (!latitudeOk || !longitudeOk || !std::isfinite(latitude) || !std::isfinite(longitude)
        || std::fabs(latitude) > 90 || std::fabs(longitude) > 180)
        return std::nullopt;
    return Location{latitude, longitude};
}
