#include "FocusChain.h"

#include <QApplication>
#include <QWidget>

namespace {
// Marks a part this class disabled, so that only those are enabled again.
const char *const OutOfSight = "velmoraOutOfSight";
} // namespace

void FocusChain::set(const QList<QWidget *> &controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (!control)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void FocusChain::putBefore(QWidget *next, const QList<QWidget *> &controls)
{
    if (!next || controls.isEmpty())
        return;
    // The controls go after the nearest widget before next that takes part in the order
    // (Qt orders nothing after a widget that never takes the focus).
    QWidget *previous = next->previousInFocusChain();
    while (previous != next && (previous->focusPolicy() == Qt::NoFocus || controls.contains(previous)))
        previous = previous->previousInFocusChain();
    if (previous == next)
        return;
    set(QList<QWidget *>{previous} + controls);
}

void FocusChain::setInSight(QWidget *part, bool inSight, QWidget *heir)
{
    if (!part)
        return;
    const bool takenOut = part->property(OutOfSight).toBool();
    if (inSight) {
        if (takenOut) {
            part->setProperty(OutOfSight, false);
            part->setEnabled(true);
        }
        return;
    }
    if (part->testAttribute(Qt::WA_ForceDisabled))
        return;
    // Disabling would clear a focus inside the part, leaving the keyboard nowhere.
    const QWidget *focus = QApplication::focusWidget();
    if (heir && focus && (focus == part || part->isAncestorOf(focus)))
        heir->setFocus(Qt::OtherFocusReason);
    part->setProperty(OutOfSight, true);
    part->setEnabled(false);
}

QWidget *FocusChain::firstStopIn(QWidget *part)
{
    return stopsIn(part).value(0);
}

QList<QWidget *> FocusChain::stopsIn(QWidget *part)
{
    QList<QWidget *> stops;
    if (!part || !part->isEnabled() || !part->isVisible())
        return stops;
    // The window's focus chain is one ring through all its widgets; the stretch of it inside
    // part is the order Tab takes there.
    QWidget *control = part;
    do {
        if ((control == part || part->isAncestorOf(control)) && (control->focusPolicy() & Qt::TabFocus)
            && control->isEnabled() && control->isVisible() && !control->focusProxy())
            stops.append(control);
        control = control->nextInFocusChain();
    } while (control && control != part);
    return stops;
}
