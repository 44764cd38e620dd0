#pragma once

#include <QObject>
#include <QPoint>

class QAbstractScrollArea;

// Lets a list scroll by dragging it with the mouse, as a finger drags a phone's list, and
// reports the start of a drag and its end (the list stops where it was let go, so the end of
// the drag is the end of its deceleration). A press and release without a drag stays a tap.
class DragScroller : public QObject
{
    Q_OBJECT
public:
    explicit DragScroller(QAbstractScrollArea *area);

signals:
    void willBeginDragging();
    void didEndDecelerating();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractScrollArea *m_area;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    int m_startValue = 0;
};
