#pragma once

#include <QRect>

class QWidget;

// What of a widget a person sees: its rectangle cut by every widget around it (a scroll
// area's viewport, a pager, the panel it slides in) and by its window.
class Sight
{
public:
    // In global coordinates; empty when nothing of it shows, a hidden widget included.
    static QRect visibleRect(const QWidget *widget);
};
