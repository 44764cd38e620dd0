#pragma once

#include <QScrollArea>

// The scrolling frame of a long form: the form's page fills the width and scrolls only up and
// down. The control that takes the focus (by Tab, say) is scrolled into view; every other
// move (a drag, the wheel, the scroll bar) is reported, so the screen can put its pickers and
// the keyboard away. Following the focus is not reported: it keeps the focus where it went.
class FormScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    FormScrollArea(QWidget *page, QWidget *parent);

signals:
    void scrolled();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void follow(QWidget *focused);

    bool m_following = false;
};
