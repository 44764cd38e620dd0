#include "FocusReturn.h"

#include <QWidget>

QWidget *FocusReturn::focusIn(const QWidget *area)
{
    if (!area)
        return nullptr;
    QWidget *focused = area->window()->focusWidget();
    return focused && (focused == area || area->isAncestorOf(focused)) ? focused : nullptr;
}

bool FocusReturn::canTake(const QWidget *widget)
{
    return widget && widget->isVisible() && widget->isEnabled();
}

QList<QWidget *> FocusReturn::tabStops(const QWidget *area)
{
    QList<QWidget *> stops;
    if (!area)
        return stops;
    // The window's focus chain is one ring through all its widgets; the part of it inside area
    // is the order Tab takes there.
    for (QWidget *w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy()
            && canTake(w))
            stops.append(w);
    }
    return stops;
}

void FocusReturn::giveBack(QWidget *remembered, QWidget *area)
{
    if (canTake(remembered)) {
        remembered->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QList<QWidget *> stops = tabStops(area);
    if (!stops.isEmpty()) {
        stops.first()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (area && !focusIn(area))
        if (QWidget *focused = area->window()->focusWidget())
            focused->clearFocus();
}
