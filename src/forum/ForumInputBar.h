#pragma once

class KWInputBar;
class KWInputBarDelegate;
class QWidget;

// The comment bar as the forum's post screens set it up: at the bottom of the screen's view,
// a colour of its own drawn at random for each screen, emptied and the keyboard given up
// after each send, lifted with the keyboard from below the navigation bar.
class ForumInputBar
{
public:
    static constexpr int Height = 44;

    static KWInputBar *create(QWidget *view, KWInputBarDelegate *delegate);
    // Keeps the bar at the bottom of its view as the view changes size.
    static void place(KWInputBar *bar, QWidget *view);
};
