/*
 * Walks a window's Tab order and judges from screenshots whether each stop is in sight and shows
 * its focus. focusLookFault grabs the focus area, plus GroundGap pixels around it, once with the
 * focus and once without. It then runs three checks in order: enough strongly changed pixels,
 * change along every side in sight (sidesMissed), and contrast against the surrounding ground
 * (sidesLostInGround). It returns the first failure as a message. visiblePart and focusArea supply
 * the window-coordinate rectangles. contrast is the luminance ratio that every pixel comparison
 * uses.
 */
#include "TabStops.h"

#include "AppHarness.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QWidget>
#include <cmath>

QList<QWidget *> TabStops::walk(QWidget *window, int maxPresses, const Visit &atStop)
{
    QList<QWidget *> stops;
    for (int press = 0; press < maxPresses; ++press) {
        AppHarness::pressKey(window, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        // The walk stops when nothing has focus, or when the focus returns to the first stop (the
        // cycle closed) or stays on the last one (Tab went nowhere). A stop met again mid-cycle is
        // appended again.
        if (!now || (!stops.isEmpty() && (now == stops.first() || now == stops.last())))
            break;
        stops.append(now);
        if (atStop)
            atStop(now);
    }
    return stops;
}

QRect TabStops::visiblePart(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return {};
    const QWidget *window = widget->window();
    QRect part(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // Cuts the rectangle by each ancestor up to the window. A child scrolled out of a viewport
    // therefore gives an empty rectangle.
    for (const QWidget *around = widget->parentWidget(); around && around != window; around = around->parentWidget())
        part &= QRect(around->mapTo(window, QPoint(0, 0)), around->size());
    return part & window->rect();
}

QRect TabStops::focusArea(const QWidget *widget, bool visibleOnly)
{
    const QRect visible = visiblePart(widget);
    // The uncut rectangle lets callers tell a side cut off by an ancestor from one truly in sight.
    const QRect whole = widget && widget->isVisible() ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size())
                                                      : QRect();
    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    if (!view || !view->currentIndex().isValid())
        return visibleOnly ? visible : whole;
    // visualRect is in viewport coordinates, so the row is mapped from the viewport, not from the
    // view itself.
    const QRect row = view->visualRect(view->currentIndex());
    const QRect rowInWindow(view->viewport()->mapTo(widget->window(), row.topLeft()), row.size());
    return visibleOnly ? rowInWindow & visible : rowInWindow;
}

double TabStops::contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        // Channels are linearised and then weighted into luminance. The ratio runs from 1 for
        // equal colours to 21 for black against white: (1 + 0.05) / (0 + 0.05) = 21.
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

int TabStops::pixelsChangedBy(const QImage &before, const QImage &after, double ratio)
{
    int count = 0;
    // Only the overlapping top-left part is compared when sizes differ. A pixel counts only if it
    // changed and the change reaches the ratio.
    const int w = qMin(before.width(), after.width());
    const int h = qMin(before.height(), after.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (before.pixel(x, y) != after.pixel(x, y)
                && contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= ratio)
                ++count;
    return count;
}

QStringList TabStops::sidesMissed(const QImage &before, const QImage &after, const QRect &area, const QRect &whole)
{
    const int w = qMin(before.width(), after.width());
    const int h = qMin(before.height(), after.height());
    // The depth is a quarter of the shorter side, clamped to 4..12. A 100×30 image gives 7, and a
    // 200×100 image gives 12.
    const int depth = qBound(4, qMin(w, h) / 4, 12);
    const auto changed = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && before.pixel(x, y) != after.pixel(x, y)
               && contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0;
    };
    // How much of a side's length has a changed pixel within `depth` of that side.
    const auto alongSide = [&](bool vertical, bool far) {
        const int length = vertical ? h : w;
        int marked = 0;
        for (int along = 0; along < length; ++along)
            for (int in = 0; in < depth; ++in) {
                // On a far side, the offset counts inwards from the last column or row.
                const int across = far ? (vertical ? w : h) - 1 - in : in;
                if (vertical ? changed(across, along) : changed(along, across)) {
                    ++marked;
                    break;
                }
            }
        // A side passes when at least half of its positions have a changed pixel within the depth,
        // for example 50 of 100.
        return 2 * marked >= length;
    };
    QStringList missed;
    // A side cut off by what lies around the control cannot show.
    if (area.top() == whole.top() && !alongSide(false, false))
        missed << QStringLiteral("top");
    if (area.bottom() == whole.bottom() && !alongSide(false, true))
        missed << QStringLiteral("bottom");
    if (area.left() == whole.left() && !alongSide(true, false))
        missed << QStringLiteral("left");
    if (area.right() == whole.right() && !alongSide(true, true))
        missed << QStringLiteral("right");
    return missed;
}

QString TabStops::focusLookFault(QWidget *focused)
{
    QWidget *window = focused->window();
    const QRect area = focusArea(focused);
    // An empty area means the widget is hidden or wholly cut off by what is around it.
    if (area.isEmpty())
        return describe(focused) + QStringLiteral(": nothing of it is in sight");
    // One rendering with the focus and one without, of the area and the ground around it.
    const QRect grown = area.adjusted(-GroundGap, -GroundGap, GroundGap, GroundGap) & window->rect();
    const auto render = [&] { return window->grab(grown).toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage grownWithFocus = render();
    // Focus is cleared only for the second grab. It is then given back with TabFocusReason, so the
    // widget ends focused as Tab left it.
    focused->clearFocus();
    const QImage grownWithout = render();
    focused->setFocus(Qt::TabFocusReason);
    // The area is moved into the grown image's coordinates, so both crops cover exactly the focus
    // area.
    const QRect inGrown = area.translated(-grown.topLeft());
    const QImage withFocus = grownWithFocus.copy(inGrown);
    const QImage without = grownWithout.copy(inGrown);
    const int changed = pixelsChangedBy(without, withFocus, 3.0);
    // The threshold is as many pixels as a line along two sides: a 100×30 control needs 130.
    const int needed = area.width() + area.height();
    if (changed < needed)
        return QStringLiteral("%1: %2 pixels change by 3:1 when it takes the focus, %3 needed")
            .arg(describe(focused))
            .arg(changed)
            .arg(needed);
    const QRect whole = focusArea(focused, false);
    const QStringList missed = sidesMissed(without, withFocus, area, whole);
    if (!missed.isEmpty())
        return QStringLiteral("%1: the focus shows as no ring around it, nothing along its %2 side")
            .arg(describe(focused), missed.join(QStringLiteral(", ")));
    // The grown images go in here, because the ground read beyond a side lies outside the area.
    const QStringList lost = sidesLostInGround(grownWithout, grownWithFocus, grown, area, whole, window->rect());
    if (!lost.isEmpty())
        return QStringLiteral("%1: its ring is lost in the ground around it (under 3:1) along its %2 side")
            .arg(describe(focused), lost.join(QStringLiteral(", ")));
    return {};
}

QStringList TabStops::sidesLostInGround(const QImage &before, const QImage &after, const QRect &grown, const QRect &area,
                                        const QRect &whole, const QRect &window)
{
    // Deep enough for a ring of two bands drawn a few pixels inside the control.
    const int depth = qBound(8, qMin(area.width(), area.height()) / 4, 12);
    // Takes window coordinates and shifts them into the grown image.
    const auto pixel = [&](const QImage &image, int x, int y) {   // window coordinates
        return image.pixelColor(x - grown.left(), y - grown.top());
    };
    // At one point of a side: whether two or more of the pixels the focus changed, going
    // inwards from the side, stand 3:1 against the ground the ring lies on there: for a ring
    // drawn inside the control, the control's unchanged face just outside the ring; for one on
    // the control's edge, what lies around the control, a few pixels beyond the edge (past a
    // hairline or border next to it).
    const auto standsOut = [&](const QPoint &edge, const QPoint &inwards) {
        // The first guess at the ground is GroundGap pixels outside the edge, against the inward
        // direction.
        const QPoint around = edge - inwards * GroundGap;
        QColor groundColour = pixel(before, around.x(), around.y());
        int ring = 0;
        for (int in = 0; in < depth; ++in) {
            const QPoint at = edge + inwards * in;
            if (!area.contains(at))
                break;
            const QColor was = pixel(before, at.x(), at.y());
            const QColor now = pixel(after, at.x(), at.y());
            // Unchanged pixels met before any ring pixel replace the ground. A ring drawn inside
            // the control is thus judged against the control's face between its edge and the ring.
            // After the first ring pixel, unchanged pixels are skipped.
            if (now == was) {
                if (ring == 0)
                    groundColour = was;
                continue;
            }
            if (contrast(now, groundColour) >= 3.0)
                ++ring;
        }
        return ring >= 2;
    };
    const auto side = [&](const QPoint &from, const QPoint &along, int length, const QPoint &inwards) {
        int marked = 0;
        for (int i = 0; i < length; ++i)
            if (standsOut(from + along * i, inwards))
                ++marked;
        return 2 * marked >= length;
    };
    QStringList lost;
    // A side cut off by what lies around the control, or with no ground beyond it in the
    // window, is not judged.
    if (area.top() == whole.top() && area.top() - GroundGap >= window.top()
        && !side(area.topLeft(), {1, 0}, area.width(), {0, 1}))
        lost << QStringLiteral("top");
    if (area.bottom() == whole.bottom() && area.bottom() + GroundGap <= window.bottom()
        && !side(area.bottomLeft(), {1, 0}, area.width(), {0, -1}))
        lost << QStringLiteral("bottom");
    if (area.left() == whole.left() && area.left() - GroundGap >= window.left()
        && !side(area.topLeft(), {0, 1}, area.height(), {1, 0}))
        lost << QStringLiteral("left");
    if (area.right() == whole.right() && area.right() + GroundGap <= window.right()
        && !side(area.topRight(), {0, 1}, area.height(), {-1, 0}))
        lost << QStringLiteral("right");
    return lost;
}

QString TabStops::describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text = widget->accessibleName();
    // The accessible name is preferred, and a button's text is used only when that name is empty.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && text.isEmpty())
        text = button->text();
    // Formats as class, quoted object name, then text: an okButton reading OK gives QPushButton
    // "okButton" (OK).
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}
