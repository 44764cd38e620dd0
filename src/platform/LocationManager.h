#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>
#include <optional>

// A position on the earth in decimal degrees.
struct Location
{
    double latitude = 0;
    double longitude = 0;
};
Q_DECLARE_METATYPE(Location)

// The location manager. Permission: asking for it while in use is granted at once on the
// desktop unless the user's answer was already "no" (setAuthorizationStatus). Position: the
// desktop has no position source of its own here, so a started manager reports the position
// configured as "location/fixed" ("LAT,LON" in decimal degrees). Reports arrive on a later turn
// of the event loop, never inside startUpdatingLocation(); a manager without permission or
// without a position reports an error instead, and a stopped manager reports nothing more.
// A manager keeps updating until it is stopped: when the position source moves (moveSource),
// every manager that is updating reports the new position, and the heading when one is known.
class LocationManager : public QObject
{
    Q_OBJECT
public:
    enum class AuthorizationStatus { NotDetermined, Denied, AuthorizedWhenInUse };
    enum class Error { Denied, LocationUnknown };
    Q_ENUM(Error)

    explicit LocationManager(QObject *parent = nullptr);
    ~LocationManager() override;

    void requestWhenInUseAuthorization();
    bool authorizationRequested() const { return m_authorizationRequested; }

    // The user's answer, shared by every manager of the application.
    static AuthorizationStatus authorizationStatus();
    static void setAuthorizationStatus(AuthorizationStatus status);

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return m_updating; }

    // The position source reports a new position, with the heading in degrees clockwise from
    // north when a compass gives one. It stays the current position until resetSource().
    static void moveSource(const Location &position, std::optional<double> heading = std::nullopt);
    static void resetSource();
    // The source's last position, else the configured one.
    static std::optional<Location> currentPosition();

    // The configured position, when "location/fixed" holds a valid "LAT,LON".
    static std::optional<Location> configuredPosition();
    static std::optional<Location> parsePosition(const QString &text);

signals:
    void didUpdateLocations(const QList<Location> &locations);
    void didUpdateHeading(double degrees);
    void didFailWithError(LocationManager::Error error);

private:
    void scheduleReport();
    void report();

    bool m_authorizationRequested = false;
    bool m_updating = false;
    quint64 m_generation = 0;
};
