/*
 * Sends the keyboard back after a covering part goes: giveBack tries the remembered control
 * through canTake, then area's first control in FocusChain's reading order.
 */
#include "FocusReturn.h"

#include "FocusChain.h"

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

void FocusReturn::giveBack(QWidget *remembered, QWidget *area)
{
    if (canTake(remembered)) {
        remembered->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget *first = FocusChain::readingOrder(area).value(0)) {
        first->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reached only when area has no control to give: a focus already inside area stays, and one
    // outside it is cleared.
    if (area && !focusIn(area))
        if (QWidget *focused = area->window()->focusWidget())
            focused->clearFocus();
}
