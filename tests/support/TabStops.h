#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The Tab stops of a window as a keyboard user meets them, judged by what the person sees:
// whether each stop lies in sight, and whether the focus on it shows.
class TabStops
{
public:
    // Presses Tab in the window until the focus comes back to the first stop, stays where it
    // is, or maxPresses have been made; the widgets the focus stopped on, in order. Each new
    // stop is handed to atStop while it has the focus (and the screen shows it).
    using Visit = std::function<void(QWidget *stop)>;
    static QList<QWidget *> walk(QWidget *window, int maxPresses = 80, const Visit &atStop = {});

    // The part of a widget a person sees, in its window's coordinates: its rectangle cut by
    // every widget around it (a scroll area's viewport, a pager). Empty when none shows.
    static QRect visiblePart(const QWidget *widget);
    // Where the focus on the widget shows: a list's current row, else the whole widget; in the
    // window's coordinates, cut to what is visible (or, with visibleOnly false, uncut).
    static QRect focusArea(const QWidget *widget, bool visibleOnly = true);
    // Why the widget, which has the focus, does not visibly show it as a ring around it: its
    // focus area is rendered with the focus and without it (the focus cleared, then given
    // back as Tab gives it); at least as many pixels as a line along two of its sides must
    // change by a contrast of 3:1 or more, and they must reach along each of its four sides
    // (each in sight) for half its length or more. An underline, or a line along one edge of
    // the window, is no ring. The ring must also stand out from the ground it lies on: along
    // each such side with ground beyond it, for half its length or more, at least two pixels
    // near the side that the focus changed stand 3:1 or more against the ground just outside
    // the ring: the control's face around a ring drawn inside it, else what lies GroundGap
    // pixels beyond the side (a dark ring on a dark picture does not). Empty when the focus
    // shows.
    static QString focusLookFault(QWidget *focused);

    // The contrast ratio of two colours, from their relative luminance (1 to 21).
    static double contrast(const QColor &a, const QColor &b);
    // How many pixels of two renderings of one area differ by at least this contrast.
    static int pixelsChangedBy(const QImage &before, const QImage &after, double ratio);
    // A description for failure messages: class, object name and text or accessible name.
    static QString describe(const QWidget *widget);

    // How far beyond a control's edge its ground is read: past a hairline or a border.
    static constexpr int GroundGap = 3;

private:
    // The sides of area (renderings before and after, of the part in sight of whole) along
    // which too little changed, by 3:1 or more near the side, for half its length.
    static QStringList sidesMissed(const QImage &before, const QImage &after, const QRect &area, const QRect &whole);
    // The sides of area along which the ring is lost in the ground: renderings of area grown by
    // GroundGap pixels on each side (cut to the window), without and with the focus.
    static QStringList sidesLostInGround(const QImage &before, const QImage &after, const QRect &grown,
                                         const QRect &area, const QRect &whole, const QRect &window);
};
