/*
 * Computes a widget's on-screen part in global coordinates by intersecting its rectangle with
 * every ancestor's rectangle.
 */
#include "Sight.h"

#include <QWidget>

QRect Sight::visibleRect(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return {};
    QRect part(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    for (const QWidget *around = widget->parentWidget(); around; around = around->parentWidget())
        part &= QRect(around->mapToGlobal(QPoint(0, 0)), around->size());
    return part;
}
