/*
 * Builds a map into the given screen with a zero-margin layout and, when location is wanted, wires
 * a location manager's position and heading reports into the map's location data. The screen must
 * forward its appear and disappear calls, since those start and stop the reports and set the pin
 * provider.
 */
#include "UserMap.h"

#include <QVBoxLayout>
#include <QWidget>

// The map view is a child of the screen and this object is too, so both live as long as the
// screen.
UserMap::UserMap(QWidget *screen, bool withLocation) : QObject(screen), m_mapView(new MapView(screen))
{
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_mapView);
    // Without location the manager stays null, and every later use checks for that.
    if (!withLocation)
        return;
    m_locService = new LocationManager(this);
    connect(m_locService, &LocationManager::didUpdateLocations, this, &UserMap::positionReported);
    connect(m_locService, &LocationManager::didUpdateHeading, this, &UserMap::headingReported);
    // Turned off and on again so that the follow mode takes the first position at once.
    m_mapView->setShowsUserLocation(false);
    m_mapView->setUserTrackingMode(MapView::TrackingMode::Follow);
    m_mapView->setShowsUserLocation(true);
}

void UserMap::viewWillAppear()
{
    m_mapView->viewWillAppear();
    m_mapView->setViewProvider(&UserMap::pinView);
    if (m_locService)
        m_locService->startUpdatingLocation();
}

// Off screen nothing is reported: the location manager stops until the screen is back.
void UserMap::viewWillDisappear()
{
    m_mapView->viewWillDisappear();
    if (m_locService)
        m_locService->stopUpdatingLocation();
}

std::optional<PinAnnotationView> UserMap::pinView(const PointAnnotation &)
{
    return PinAnnotationView{QStringLiteral("myAnnotation"), PinAnnotationView::Color::Purple, true};
}

void UserMap::positionReported(const QList<Location> &locations)
{
    // An empty batch leaves the last known position as it was.
    if (locations.isEmpty())
        return;
    // Only the last entry of a batch is kept; earlier ones are dropped.
    m_location = locations.last();
    m_mapView->updateLocationData({*m_location, m_heading});
    emit locationUpdated(*m_location);
}

void UserMap::headingReported(double degrees)
{
    m_heading = degrees;
    // A heading that comes before any position is only stored, and it goes out with the first
    // position.
    if (m_location)
        m_mapView->updateLocationData({*m_location, m_heading});
}
