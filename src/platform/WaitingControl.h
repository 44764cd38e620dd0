#pragma once

class QWidget;

// A control disabled only while it waits for what it started (the answer to its request): it
// keeps the keyboard meanwhile, so that the keyboard is still on it when it comes back, and Tab
// moves on from it. Any other control disabled or hidden while it has the keyboard hands it on
// to the next control that can act (Window).
class WaitingControl
{
public:
    // Marks the control as waiting, then disables it.
    static void wait(QWidget *control);
    // The wait is over: the control is enabled again.
    static void stop(QWidget *control);
    static bool isWaiting(const QWidget *control);
};
