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
    for (const QWidget *around = widget->parentWidget(); around && around != window; around = around->parentWidget())
        part &= QRect(around->mapTo(window, QPoint(0, 0)), around->size());
    return part & window->rect();
}

QRect TabStops::focusArea(const QWidget *widget)
{
    const QRect visible = visiblePart(widget);
    const auto *view = qobject_cast<const QAbstractItemView *>(widget);
    if (!view || !view->currentIndex().isValid())
        return visible;
    const QRect row = view->visualRect(view->currentIndex());
    return QRect(view->viewport()->mapTo(widget->window(), row.topLeft()), row.size()) & visible;
}

double TabStops::contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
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
    const int w = qMin(before.width(), after.width());
    const int h = qMin(before.height(), after.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (before.pixel(x, y) != after.pixel(x, y)
                && contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= ratio)
                ++count;
    return count;
}

QString TabStops::focusLookFault(QWidget *focused)
{
    QWidget *window = focused->window();
    const QRect area = focusArea(focused);
    if (area.isEmpty())
        return describe(focused) + QStringLiteral(": nothing of it is in sight");
    const auto render = [&] { return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage withFocus = render();
    focused->clearFocus();
    const QImage without = render();
    focused->setFocus(Qt::TabFocusReason);
    const int changed = pixelsChangedBy(without, withFocus, 3.0);
    const int needed = area.width() + area.height();
    if (changed >= needed)
        return {};
    return QStringLiteral("%1: %2 pixels change by 3:1 when it takes the focus, %3 needed")
        .arg(describe(focused))
        .arg(changed)
        .arg(needed);
}

QString TabStops::describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    QString text = widget->accessibleName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget); button && text.isEmpty())
        text = button->text();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}
