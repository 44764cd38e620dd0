#pragma once

#include <QList>

class QWidget;

// The order Tab takes through a screen's controls: the order they are shown in, top to
// bottom and left to right, whatever order they were made in.
class FocusChain
{
public:
    // Tab goes from each control to the next in the list (hidden ones are passed over).
    static void set(const QList<QWidget *> &controls);
};
