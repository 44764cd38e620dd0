#pragma once

class QWidget;

// Where the keyboard goes when something that covered part of the window goes away (a screen
// popped off a stack, say): back to the control that had it, when that control can still take
// it, else to the first control of the part revealed; never on to whatever control Qt would
// pick next, which is often the navigation bar's back button.
class FocusReturn
{
public:
    // The window's focus widget when it lies inside area (area itself included), else nullptr.
    static QWidget *focusIn(const QWidget *area);
    // True when the widget is on screen and enabled, so that it can be given the focus now.
    static bool canTake(const QWidget *widget);
    // Gives the focus to remembered when it can take it, else to the first Tab stop of area (in
    // reading order);
    // with neither, a focus that lies outside area is taken away.
    static void giveBack(QWidget *remembered, QWidget *area);
};
