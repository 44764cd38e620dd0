#pragma once

#include <QWidget>

class FocusTrap;
class QPropertyAnimation;

// A panel that slides up from the bottom of its screen over the screen's content, as a
// phone's pickers do, and back down out of sight (hidden, so that neither the keyboard nor
// assistive technology finds it down there).
//
// While it is up it holds the keyboard, as an alert does: the focus moves into it, Tab and
// Shift+Tab go round its controls only, nothing behind it can take the focus, and when it goes
// down the focus goes back where it was. Esc puts it away, Enter finishes it. A click anywhere
// outside it (a tap on another row, say) puts it away and still reaches what was clicked; so
// does its screen going out of sight. Assistive technology meets it as a dialog, named by its
// accessible name.
class SlidingPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DefaultHeight = 216;
    static constexpr int SlideMs = 300;

    explicit SlidingPanel(QWidget *screen, int height = DefaultHeight);

    // Slides up and gives the focus to `focus` (or the first control that takes it).
    void slideUp(QWidget *focus = nullptr);
    void slideDown();
    // Where the panel is going: up from slideUp() until it is sent down again.
    bool isUp() const { return m_up; }

signals:
    // Esc put the panel away.
    void escaped();
    // The panel started down, whatever sent it.
    void closed();

protected:
    // Enter, when no control inside took it: the choice is made, the panel goes down.
    virtual void finish() { slideDown(); }

    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void slideTo(bool up);

    QPropertyAnimation *m_slide;
    FocusTrap *m_focusTrap;
    bool m_up = false;
};
