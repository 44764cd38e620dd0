#pragma once

#include "platform/LocationManager.h"
#include "platform/MapView.h"

#include <QObject>
#include <optional>

class QWidget;

// The full-screen map of the two map screens (road rescue, shop location): a map that follows
// the user, fed by a location manager that runs only while the screen is on screen. The screen
// passes on its appearance; the map draws each point annotation as a purple pin that drops in.
class UserMap : public QObject
{
    Q_OBJECT
public:
    // Fills the screen with the map. Without location the map never shows the user and no
    // position is ever known (location permission denied).
    UserMap(QWidget *screen, bool withLocation);

    MapView *mapView() const { return m_mapView; }
    LocationManager *locService() const { return m_locService; }
    // The position of the last report, none before the first.
    std::optional<Location> location() const { return m_location; }

    void viewWillAppear();
    void viewWillDisappear();

    // The pin of every point annotation on these maps.
    static std::optional<PinAnnotationView> pinView(const PointAnnotation &annotation);

signals:
    void locationUpdated(const Location &location);

private:
    void positionReported(const QList<Location> &locations);
    void headingReported(double degrees);

    MapView *m_mapView;
    LocationManager *m_locService = nullptr;
    std::optional<Location> m_location;
    std::optional<double> m_heading;
};
