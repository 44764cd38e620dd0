#pragma once

#include "LocationManager.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVariantAnimation;

// The user's place on the map: a position and, when a compass reported one, the heading in
// degrees clockwise from north.
struct UserLocation
{
    Location location;
    std::optional<double> heading;
};

// A titled point on the map.
struct PointAnnotation
{
    Location coordinate;
    QString title;
};

// How a pin is drawn: its colour and whether it drops in when it is added.
struct PinAnnotationView
{
    enum class Color { Red, Green, Purple };
    QString reuseIdentifier;
    Color pinColor = Color::Red;
    bool animatesDrop = false;
};

// A map drawn without street tiles (the desktop build has no map data): a plain ground with a
// grid, the user's position with the heading, the pins with their titles, and a scale bar.
// It can follow the user (the centre moves to each new position) and be panned with the mouse
// or the arrow keys and zoomed with the wheel or + and -; panning by hand stops the following.
// The screen that shows the map says how each annotation looks through its view provider;
// an annotation the provider gives no view for is kept but not drawn.
class MapView : public QWidget
{
    Q_OBJECT
public:
    enum class TrackingMode { None, Follow };
    using ViewProvider = std::function<std::optional<PinAnnotationView>(const PointAnnotation &)>;

    // The zoom range, in metres per pixel.
    static constexpr double MinimumScale = 0.5;
    static constexpr double MaximumScale = 20000.0;

    explicit MapView(QWidget *parent = nullptr);
    ~MapView() override;

    // The screen that shows the map tells it when it comes and goes: pin drops run only
    // while it is on screen.
    void viewWillAppear();
    void viewWillDisappear();
    bool isOnScreen() const { return m_onScreen; }

    void setShowsUserLocation(bool shows);
    bool showsUserLocation() const { return m_showsUser; }
    void setUserTrackingMode(TrackingMode mode);
    TrackingMode userTrackingMode() const { return m_tracking; }

    // A position or heading report of the location service.
    void updateLocationData(const UserLocation &user);
    std::optional<UserLocation> userLocation() const { return m_user; }

    void addAnnotation(const PointAnnotation &annotation);
    QList<PointAnnotation> annotations() const { return m_annotations; }
    // The annotations that are drawn, with the view the provider gave each.
    QList<QPair<PointAnnotation, PinAnnotationView>> pinViews() const;
    void setViewProvider(ViewProvider provider);

    Location centerCoordinate() const { return m_centre; }
    void setCenterCoordinate(const Location &centre);
    double metresPerPixel() const { return m_metresPerPixel; }
    void setMetresPerPixel(double metres);
    void zoomIn();
    void zoomOut();

    // Where a coordinate lies in the widget, and the coordinate under a point.
    QPointF pointForCoordinate(const Location &location) const;
    Location coordinateForPoint(const QPointF &point) const;

    // The scale bar: the round length it stands for, in metres, and its text ("200米", "1公里").
    static double scaleBarMetres(double metresPerPixel, int maximumPixels);
    static QString distanceText(double metres);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void panBy(const QPointF &pixels);
    void describe();
    void paintGrid(QPainter &painter) const;
    void paintUser(QPainter &painter) const;
    void paintPins(QPainter &painter) const;
    void paintScale(QPainter &painter) const;

    Location m_centre;
    double m_metresPerPixel = 10.0;
    bool m_onScreen = false;
    bool m_showsUser = false;
    TrackingMode m_tracking = TrackingMode::None;
    std::optional<UserLocation> m_user;
    QList<PointAnnotation> m_annotations;
    // How far each pin still has to fall, from 1 (just added) to 0 (landed), by index.
    QHash<int, double> m_drops;
    QVariantAnimation *m_dropAnimation = nullptr;
    ViewProvider m_viewProvider;
    std::optional<QPoint> m_dragFrom;
};
