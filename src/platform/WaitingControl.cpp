/*
 * Marks a control as waiting with a dynamic property while disabling it, and clears both again.
 * isWaiting is false for a null or never-marked control.
 */
#include "WaitingControl.h"

#include <QWidget>

namespace {
const char *const WaitingProperty = "velmoraWaiting";
} // namespace

void WaitingControl::wait(QWidget *control)
{
    if (!control)
        return;
    control->setProperty(WaitingProperty, true);
    control->setEnabled(false);
}

void WaitingControl::stop(QWidget *control)
{
    if (!control)
        return;
    control->setProperty(WaitingProperty, false);
    control->setEnabled(true);
}

bool WaitingControl::isWaiting(const QWidget *control)
{
    return control && control->property(WaitingProperty).toBool();
}
