#pragma once

#include <functional>

class QAbstractButton;
class QObject;

// A checkable button that switches what a screen shows (a pager's tab, an order list's
// in-progress/done switch), one of a row of such switches with the same parent of which one is
// selected. It acts when it becomes selected, however that happens: a tap, a key, or assistive
// technology's toggle, which checks it without a tap. A switch that is selected already stays
// selected when pressed again (a tap, a key, assistive technology's toggle) and does nothing
// more; it is deselected only by the selection of another. (Qt's auto-exclusive buttons would
// keep one selected too, but they leave only the selected one a Tab stop.)
class SwitchButton
{
public:
    // Runs action whenever button is selected, while context lives.
    static void onSelect(QAbstractButton *button, const QObject *context, const std::function<void()> &action);
};
