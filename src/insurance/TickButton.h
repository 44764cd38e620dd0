#pragma once

#include <QSize>

class QAbstractButton;

// The insurance screens' round tick: an empty circle, or a green one with a tick while the
// button is checked.
class TickButton
{
public:
    // Makes the button checkable and gives it the tick at `side` points.
    static void decorate(QAbstractButton *button, int side);
};
