/*
 * Builds one checkable button per title in an exclusive button group whose ids are the segment
 * indexes, so every lookup by index goes through the group. Clicks arrive through idClicked at
 * choose, which records the index and reports a change. setSelectedSegmentIndex checks a button
 * and records the index without reporting. The tint colours the palette's button text and
 * highlight over a white button face.
 */
#include "SegmentedControl.h"

#include "Theme.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this)), m_tint(Theme::color(Theme::SystemTint))
{
    setObjectName(QStringLiteral("segmentedControl"));
    m_group->setExclusive(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < titles.size(); ++i) {
        auto *segment = new QPushButton(titles.at(i), this);
        segment->setObjectName(QStringLiteral("segment%1").arg(i));
        segment->setCheckable(true);
        segment->setFocusPolicy(Qt::StrongFocus);
        segment->setAccessibleName(titles.at(i));
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A single segment is marked "first", since the first test wins.
        segment->setProperty("segmentPosition", i == 0 ? QStringLiteral("first")
                                                : i == titles.size() - 1 ? QStringLiteral("last")
                                                                         : QStringLiteral("middle"));
        m_group->addButton(segment, i);
        layout->addWidget(segment);
    }
    // Only a person's choice counts: clicked() is not sent for changes made in code.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::choose);
    applyTint();
}

int SegmentedControl::numberOfSegments() const
{
    // Counted from the group, so it equals the number of titles given.
    return int(m_group->buttons().size());
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // An index with no button, negative or past the end, is ignored.
    QAbstractButton *button = m_group->button(index);
    if (!button)
        return;
    button->setChecked(true);
    m_selected = index;
}

QString SegmentedControl::titleForSegment(int index) const
{
    QAbstractButton *button = m_group->button(index);
    return button ? button->text() : QString();
}

QWidget *SegmentedControl::segment(int index) const
{
    return m_group->button(index);
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    applyTint();
}

void SegmentedControl::choose(int index)
{
    // m_selected starts at -1, so the first click on any segment reports; a click on the selected
    // one does not.
    if (index == m_selected)
        return;
    m_selected = index;
    emit valueChanged();
}

void SegmentedControl::applyTint()
{
    QPalette colors = palette();
    colors.setColor(QPalette::ButtonText, m_tint);
    colors.setColor(QPalette::Highlight, m_tint);
    colors.setColor(QPalette::Button, Qt::white);
    setPalette(colors);
}
