#pragma once

#include <QScrollArea>

// The scrolling frame of a long form: the form's page fills the width and scrolls only up and
// down. The control that takes the focus (by Tab, say) is scrolled into view. The person's own
// scroll (the wheel, the scroll bar, a key that scrolls the form) is reported, so the screen can
// put its pickers and the keyboard away; the form moving by itself (following the focus, or
// kept within its range when the window grows or the page shrinks) is not.
class FormScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    FormScrollArea(QWidget *page, QWidget *parent);

signals:
    void scrolled();

private:
    void follow(QWidget *focused);
};
