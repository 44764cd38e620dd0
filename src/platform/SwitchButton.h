#pragma once

#include <functional>

class QAbstractButton;
class QObject;

// A checkable button that switches what a screen shows (a pager's tab, an order list's
// in-progress/done switch). It acts when it becomes checked, however that happens: a tap, a
// key, or assistive technology's toggle, which checks it without a tap. A tap on it while it is
// checked unchecks it, and acts too: the action is to check it back.
class SwitchButton
{
public:
    // Runs action whenever button is selected, while context lives.
    static void onSelect(QAbstractButton *button, const QObject *context, const std::function<void()> &action);
};
