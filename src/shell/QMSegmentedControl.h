#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>

class SegmentedControl;

// A view around one segmented control that runs one action per segment: blockOne for the
// first, blockTwo for the second, blockThree for the third. Later segments run nothing, and
// neither does the first selection, which is made in code.
class QMSegmentedControl : public QWidget
{
    Q_OBJECT
public:
    using Block = std::function<void()>;

    // A centre with x 0 keeps the frame's own position; any other centre moves the view there.
    QMSegmentedControl(const QRect &frame, const QPoint &center, const QStringList &titleArray,
                       const QColor &tintColor, QWidget *parent = nullptr);

    Block blockOne;
    Block blockTwo;
    Block blockThree;

    SegmentedControl *segmentedControl() const { return m_control; }

    void segmentAction(SegmentedControl *control);

private:
    SegmentedControl *m_control;
};
