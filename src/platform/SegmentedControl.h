#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QButtonGroup;

// A row of joined segments of which exactly one is selected, tinted in one colour. Choosing
// another segment by mouse or keyboard reports valueChanged; choosing the selected one again,
// or setting the selection in code, reports nothing.
class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList &titles, QWidget *parent = nullptr);

    int numberOfSegments() const;
    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    QString titleForSegment(int index) const;

    void setTintColor(const QColor &color);
    QColor tintColor() const { return m_tint; }

    // The control that stands for one segment (for keyboard focus and assistive tools).
    QWidget *segment(int index) const;

signals:
    void valueChanged();

private:
    void choose(int index);
    void applyTint();

    QButtonGroup *m_group;
    int m_selected = -1;
    QColor m_tint;
};
