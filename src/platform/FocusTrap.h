#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the keyboard inside a layer laid over the window (an alert, an action sheet, a pop-up)
// while it is up: the focus moves into the layer when it comes, Tab and Shift+Tab go round the
// layer's controls only, nothing behind it can take the focus, and when it goes the focus goes
// back to the control that had it before. Of several layers up at once the latest holds the
// keyboard; when it goes, the one below holds it again. A layer that comes takes no key pressed
// before it came (EarlyKeys).
//
// The layer calls hold() when it is shown, release() when it goes, and hands its
// focusNextPrevChild() to cycle().
class FocusTrap : public QObject
{
    Q_OBJECT
public:
    explicit FocusTrap(QWidget *layer);
    ~FocusTrap() override;

    // Remembers where the focus is and gives it to first (the layer's first control when
    // none is given; the layer itself when it has no control).
    void hold(QWidget *first = nullptr);
    // Gives the focus back where it was; a focus that cannot go back (its control is gone or
    // hidden meanwhile) goes nowhere rather than to whatever control lies behind the layer.
    void release();
    bool isHolding() const { return m_holding; }

    // Tab (next) or Shift+Tab inside the layer: the focus goes to the layer's next or previous
    // control, round and round. Always true: the key never goes past the layer.
    bool cycle(bool next);

    // The latest trap holding the keyboard of this window, if any.
    static FocusTrap *holdingIn(const QWidget *window);

private:
    void keep(QWidget *now);
    void focusInside();

    QWidget *m_layer;
    QPointer<QWidget> m_returnFocus;
    QPointer<QWidget> m_lastInside;
    bool m_holding = false;
};
