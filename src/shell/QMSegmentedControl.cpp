/*
 * Wraps a SegmentedControl that fills this view and maps its valueChanged signal to one of three
 * stored actions, chosen by the selected index.
 */
#include "QMSegmentedControl.h"

#include "platform/SegmentedControl.h"

QMSegmentedControl::QMSegmentedControl(const QRect &frame, const QPoint &center, const QStringList &titleArray,
                                       const QColor &tintColor, QWidget *parent)
    : QWidget(parent), m_control(new SegmentedControl(titleArray, this))
{
    setObjectName(QStringLiteral("QMSegmentedControl"));
    setGeometry(frame);
    // For example, a centre of (100, 50) with an 80×40 frame puts the top left at (60, 30).
    if (center.x() != 0)
        move(center.x() - frame.width() / 2, center.y() - frame.height() / 2);
    setEnabled(true);

    m_control->setGeometry(0, 0, frame.width(), frame.height());
    // Made before the connect below, so this selection reaches no block.
    m_control->setSelectedSegmentIndex(0);
    m_control->setTintColor(tintColor);
    connect(m_control, &SegmentedControl::valueChanged, this, [this] { segmentAction(m_control); });
}

void QMSegmentedControl::segmentAction(SegmentedControl *control)
{
    const Block *block = nullptr;
    switch (control->selectedSegmentIndex()) {
    case 0: block = &blockOne; break;
    case 1: block = &blockTwo; break;
    case 2: block = &blockThree; break;
    default: return;
    }
    // An unset block is empty, so selecting its segment does nothing.
    if (*block)
        (*block)();
}
