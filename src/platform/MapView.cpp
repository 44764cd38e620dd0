/*
 * Draws a map widget with no tiles and converts between coordinates and widget pixels using a flat
 * approximation around the centre. Pixels times metres per pixel give metres, and metres divided
 * by metres per degree give degrees. Location reports move the user mark, and also the centre
 * while following. Drags and arrow keys pan through panBy, which stops the following; zooming
 * changes only the metres per pixel. Newly added pins listed in m_drops are lifted by one shared
 * animation until it finishes or the view leaves the screen.
 */
#include "MapView.h"

#include "Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

namespace {
// Metres per degree of latitude, and of longitude at the equator.
constexpr double MetresPerDegree = 111320.0;
constexpr double Radians = M_PI / 180.0;
constexpr int KeyPanPixels = 40;
// Each zoom step halves or doubles the metres per pixel, so one zoomIn from the default 10 gives
// 5.
constexpr double ZoomStep = 2.0;
constexpr int DropMs = 300;
constexpr int PinHeight = 30;
// The scale bar is at most this long, and the grid uses the bar's length as its spacing.
constexpr int ScaleBarPixels = 100;

// Shrinks with the cosine of the latitude: at 60 degrees it is 111320 × 0.5 = 55660 metres. The
// 0.01 floor keeps it at 1113.2 metres or more.
double metresPerDegreeOfLongitude(double latitude)
{
    // Never zero, so that a map centred on a pole still turns pixels into degrees.
    return MetresPerDegree * std::max(0.01, std::cos(latitude * Radians));
}

// Red falls through the switch to PinRed, as does any value the switch does not name.
Theme::Role pinRole(PinAnnotationView::Color color)
{
    switch (color) {
    case PinAnnotationView::Color::Green:
        return Theme::PinGreen;
    case PinAnnotationView::Color::Purple:
        return Theme::PinPurple;
    case PinAnnotationView::Color::Red:
        break;
    }
    return Theme::PinRed;
}
} // namespace

// The drop animation runs from 1 down to 0 on an accelerating curve, so a pin leaves slowly and
// lands fast. describe() sets the accessible description before any data arrives.
MapView::MapView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("mapView"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("地图"));
    setCursor(Qt::OpenHandCursor);
    m_dropAnimation = new QVariantAnimation(this);
    m_dropAnimation->setDuration(DropMs);
    m_dropAnimation->setStartValue(1.0);
    m_dropAnimation->setEndValue(0.0);
    m_dropAnimation->setEasingCurve(QEasingCurve::InQuad);
    // Every frame lowers each pending drop to the animation's value but never raises one. When a
    // new pin restarts the animation at 1, pins already lower keep falling from where they were.
    connect(m_dropAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        for (auto it = m_drops.begin(); it != m_drops.end(); ++it)
            it.value() = std::min(it.value(), value.toDouble());
        update();
    });
    // With the table empty, paintPins reads 0 for every pin and draws them all at rest.
    connect(m_dropAnimation, &QVariantAnimation::finished, this, [this] {
        m_drops.clear();
        update();
    });
    describe();
}

MapView::~MapView() = default;

void MapView::viewWillAppear()
{
    // Only marks the view. Pins added before this point appear without dropping.
    m_onScreen = true;
}

void MapView::viewWillDisappear()
{
    m_onScreen = false;
    // A pin still falling lands at once.
    m_dropAnimation->stop();
    // The table is cleared here as well, because stop() does not emit finished and the finished
    // handler would not run.
    m_drops.clear();
    update();
}

void MapView::setShowsUserLocation(bool shows)
{
    m_showsUser = shows;
    // Turning the mark on while following moves the centre to the last known position at once,
    // without waiting for the next report.
    if (shows && m_tracking == TrackingMode::Follow && m_user)
        setCenterCoordinate(m_user->location);
    describe();
    update();
}

void MapView::setUserTrackingMode(TrackingMode mode)
{
    m_tracking = mode;
    if (mode == TrackingMode::Follow && m_showsUser && m_user)
        setCenterCoordinate(m_user->location);
}

void MapView::updateLocationData(const UserLocation &user)
{
    m_user = user;
    // While following, the centre takes each reported position, so the user mark stays in the
    // middle of the widget.
    if (m_showsUser && m_tracking == TrackingMode::Follow)
        m_centre = user.location;
    describe();
    update();
}

void MapView::addAnnotation(const PointAnnotation &annotation)
{
    m_annotations.append(annotation);
    // The index is the annotation's place in m_annotations, which m_drops and paintPins both key
    // on. This class only appends, so an index keeps naming the same pin.
    const int index = int(m_annotations.size()) - 1;
    const std::optional<PinAnnotationView> view = m_viewProvider ? m_viewProvider(annotation) : std::nullopt;
    // A drop starts only when the provider asks for one and the view is on screen. Restarting the
    // single shared animation gives the new pin a full fall.
    if (view && view->animatesDrop && m_onScreen) {
        m_drops.insert(index, 1.0);
        m_dropAnimation->stop();
        m_dropAnimation->start();
    }
    describe();
    update();
}

// Asks the provider again for each annotation, so the list follows its current answers. Without a
// provider the list is empty.
QList<QPair<PointAnnotation, PinAnnotationView>> MapView::pinViews() const
{
    QList<QPair<PointAnnotation, PinAnnotationView>> views;
    if (!m_viewProvider)
        return views;
    for (const PointAnnotation &annotation : m_annotations)
        if (const std::optional<PinAnnotationView> view = m_viewProvider(annotation))
            views.append({annotation, *view});
    return views;
}

void MapView::setViewProvider(ViewProvider provider)
{
    m_viewProvider = std::move(provider);
    update();
}

void MapView::setCenterCoordinate(const Location &centre)
{
    // Latitude is clamped to ±85. std::remainder wraps longitude into -180..180, so 190 becomes
    // -170.
    m_centre = {std::clamp(centre.latitude, -85.0, 85.0), std::remainder(centre.longitude, 360.0)};
    update();
}

void MapView::setMetresPerPixel(double metres)
{
    // Repeated zooms stop at 0.5 and 20000 metres per pixel.
    m_metresPerPixel = std::clamp(metres, MinimumScale, MaximumScale);
    update();
}

void MapView::zoomIn()
{
    setMetresPerPixel(m_metresPerPixel / ZoomStep);
}

void MapView::zoomOut()
{
    setMetresPerPixel(m_metresPerPixel * ZoomStep);
}

// The longitude difference is wrapped first, so a point across the ±180 line lands on the near
// side; y grows downward. Example: centre (0,0), 10 m/px, a 400×300 widget. The point (0.001,
// 0.001) is 111.32 m east and north, so it is drawn at (211.132, 138.868).
QPointF MapView::pointForCoordinate(const Location &location) const
{
    const double dx = std::remainder(location.longitude - m_centre.longitude, 360.0)
                      * metresPerDegreeOfLongitude(m_centre.latitude);
    const double dy = (location.latitude - m_centre.latitude) * MetresPerDegree;
    return QPointF(width() / 2.0 + dx / m_metresPerPixel, height() / 2.0 - dy / m_metresPerPixel);
}

// Uses the centre's latitude for the longitude scale, as pointForCoordinate does, so near the
// centre each undoes the other. The result is not wrapped; setCenterCoordinate wraps it when it
// becomes the centre.
Location MapView::coordinateForPoint(const QPointF &point) const
{
    const double dx = (point.x() - width() / 2.0) * m_metresPerPixel;
    const double dy = (height() / 2.0 - point.y()) * m_metresPerPixel;
    return {m_centre.latitude + dy / MetresPerDegree,
            m_centre.longitude + dx / metresPerDegreeOfLongitude(m_centre.latitude)};
}

double MapView::scaleBarMetres(double metresPerPixel, int maximumPixels)
{
    // The longest length of 1, 2 or 5 times a power of ten that fits.
    const double most = metresPerPixel * maximumPixels;
    // Also rejects NaN, which fails every comparison.
    if (!(most > 0))
        return 0;
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= most)
            return step * power;
    return power;
}

// Kilometres apply from 1000 m up. The 'g' format with six significant digits drops trailing
// zeros: 1500 gives "1.5" and 500 gives "500", each followed by its unit.
QString MapView::distanceText(double metres)
{
    if (metres >= 1000)
        return QStringLiteral("%1公里").arg(metres / 1000, 0, 'g', 6);
    return QStringLiteral("%1米").arg(metres, 0, 'g', 6);
}

void MapView::panBy(const QPointF &pixels)
{
    // A map moved by hand no longer follows the user.
    m_tracking = TrackingMode::None;
    // pixels is how far the ground should move. The new centre is the coordinate that many pixels
    // back from the middle, so panning by (40, 0) shifts the ground right and the view west.
    setCenterCoordinate(coordinateForPoint(QPointF(width() / 2.0, height() / 2.0) - pixels));
}

// What assistive technology reads: where the user is and which pins the map shows.
void MapView::describe()
{
    QStringList parts;
    // The position is included only while the mark is shown, and untitled pins are left out.
    if (m_showsUser && m_user)
        parts << QStringLiteral("当前位置 %1, %2").arg(m_user->location.latitude, 0, 'f', 6)
                     .arg(m_user->location.longitude, 0, 'f', 6);
    for (const PointAnnotation &annotation : std::as_const(m_annotations))
        if (!annotation.title.isEmpty())
            parts << annotation.title;
    // With nothing to report, the description is empty.
    setAccessibleDescription(parts.join(QStringLiteral("; ")));
}

void MapView::paintEvent(QPaintEvent *)
{
    // Layers are drawn back to front, so pins cover the grid, the user mark covers pins, and the
    // scale bar covers everything.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::color(Theme::MapGround));
    paintGrid(painter);
    paintPins(painter);
    paintUser(painter);
    paintScale(painter);
}

void MapView::paintGrid(QPainter &painter) const
{
    // Lines every scale-bar length, fixed to the ground so that they move with it.
    const double step = scaleBarMetres(m_metresPerPixel, ScaleBarPixels);
    if (!(step > 0))
        return;
    painter.setPen(QPen(Theme::color(Theme::MapGrid), 1));
    const double stepPixels = step / m_metresPerPixel;
    // The grid is anchored at the whole degree nearest the centre, so its lines stay fixed to the
    // ground while the map pans. stepPixels is between 40 and 100 because of how the scale-bar
    // length is chosen.
    const QPointF origin = pointForCoordinate({std::round(m_centre.latitude), std::round(m_centre.longitude)});
    const double startX = std::fmod(origin.x(), stepPixels);
    const double startY = std::fmod(origin.y(), stepPixels);
    // fmod keeps the sign of its argument, so a negative start moves up one step: -30 with a 100
    // px step starts at 70.
    for (double x = startX < 0 ? startX + stepPixels : startX; x < width(); x += stepPixels)
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    for (double y = startY < 0 ? startY + stepPixels : startY; y < height(); y += stepPixels)
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
}

void MapView::paintUser(QPainter &painter) const
{
    if (!m_showsUser || !m_user)
        return;
    const QPointF at = pointForCoordinate(m_user->location);
    const QColor colour = Theme::color(Theme::MapUser);
    if (m_user->heading) {
        // A wedge pointing where the user is heading.
        painter.save();
        painter.translate(at);
        // rotate turns clockwise in degrees, matching a heading measured clockwise from north. The
        // wedge is drawn pointing up, so a heading of 90 points it east.
        painter.rotate(*m_user->heading);
        QPainterPath wedge;
        wedge.moveTo(0, -22);
        wedge.lineTo(-8, -8);
        wedge.lineTo(8, -8);
        wedge.closeSubpath();
        painter.fillPath(wedge, colour);
        painter.restore();
    }
    // A translucent 18 px halo, then a 7 px dot with a lighter ring. Both are drawn after the
    // wedge and lie over its base.
    QColor halo = colour;
    halo.setAlpha(50);
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(at, 18, 18);
    painter.setPen(QPen(Theme::color(Theme::MapGround).lighter(120), 2));
    painter.setBrush(colour);
    painter.drawEllipse(at, 7, 7);
}

void MapView::paintPins(QPainter &painter) const
{
    // index counts every annotation, drawn or not, so it matches the index addAnnotation stored in
    // m_drops.
    int index = -1;
    for (const PointAnnotation &annotation : m_annotations) {
        ++index;
        const std::optional<PinAnnotationView> view = m_viewProvider ? m_viewProvider(annotation) : std::nullopt;
        if (!view)
            continue;
        const double falling = m_drops.value(index, 0.0);
        // A falling pin is lifted by its remaining fraction of a third of the height: at 0.5 in a
        // 300 px view it sits 50 px above its spot.
        const QPointF tip = pointForCoordinate(annotation.coordinate) - QPointF(0, falling * height() / 3);
        const QPointF head = tip - QPointF(0, PinHeight);
        painter.setPen(QPen(Theme::color(Theme::DetailText), 2));
        painter.drawLine(tip, head);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::color(pinRole(view->pinColor)));
        painter.drawEllipse(head, 7, 7);
        if (!annotation.title.isEmpty()) {
            const QFontMetrics metrics(font());
            // The label is the title's width plus 6 px on each side, raised 14 px above the head's
            // centre to clear the 7 px head.
            const QRectF box(head.x() - metrics.horizontalAdvance(annotation.title) / 2.0 - 6,
                             head.y() - 14 - metrics.height(), metrics.horizontalAdvance(annotation.title) + 12,
                             metrics.height() + 4);
            painter.setBrush(Theme::color(Theme::MapLabel));
            painter.drawRoundedRect(box, 4, 4);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(box, Qt::AlignCenter, annotation.title);
            // The pen returns to none so the next pin's head is drawn without an outline.
            painter.setPen(Qt::NoPen);
        }
    }
}

void MapView::paintScale(QPainter &painter) const
{
    const double metres = scaleBarMetres(m_metresPerPixel, ScaleBarPixels);
    if (!(metres > 0))
        return;
    // At most ScaleBarPixels long, since the metres never exceed the scale times that length.
    const double pixels = metres / m_metresPerPixel;
    const QPointF left(12, height() - 14);
    const QPointF right = left + QPointF(pixels, 0);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.drawLine(left, right);
    painter.drawLine(left, left - QPointF(0, 5));
    painter.drawLine(right, right - QPointF(0, 5));
    painter.drawText(QPointF(left.x(), left.y() - 8), distanceText(metres));
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    // Only the left button starts a drag; the base handler still runs for every press.
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragFrom) {
        const QPoint now = event->position().toPoint();
        // Pans by the change since the last event, then moves the start point, so each event
        // applies only new movement.
        panBy(now - *m_dragFrom);
        m_dragFrom = now;
    }
    QWidget::mouseMoveEvent(event);
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing any button ends the drag.
    m_dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
    QWidget::mouseReleaseEvent(event);
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // Only the sign counts: one zoom step per wheel event whatever its size. The event is accepted
    // even at zero delta, so it does not pass to the parent.
    const int turn = event->angleDelta().y();
    if (turn > 0)
        zoomIn();
    else if (turn < 0)
        zoomOut();
    event->accept();
}

void MapView::keyPressEvent(QKeyEvent *event)
{
    // The arrows look the way they point: Left pans the ground right, which moves the centre west.
    // Unhandled keys go to QWidget and return before the accept.
    switch (event->key()) {
    case Qt::Key_Left:
        panBy(QPointF(KeyPanPixels, 0));
        break;
    case Qt::Key_Right:
        panBy(QPointF(-KeyPanPixels, 0));
        break;
    case Qt::Key_Up:
        panBy(QPointF(0, KeyPanPixels));
        break;
    case Qt::Key_Down:
        panBy(QPointF(0, -KeyPanPixels));
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomIn();
        break;
    case Qt::Key_Minus:
        zoomOut();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
