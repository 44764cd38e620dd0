/*
 * A counter is a button that paints only its focus frame; the two labels and the 1-pixel line are
 * child widgets that draw themselves. The labels ignore the mouse, so a press anywhere on the
 * counter reaches the button and emits clicked. setName and setCount also set the accessible name
 * and description, so the counter reads as one control.
 */
#include "PersonCollCell.h"

#include "platform/Labels.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

PersonCollCell::PersonCollCell(QWidget *parent)
    : QAbstractButton(parent),
      m_nameLabel(Labels::plain(QStringLiteral("nameLabel"), "counterName")),
      m_countLabel(Labels::plain(QStringLiteral("countLabel"), "counterValue")),
      m_label1(new QLabel)
{
    setObjectName(QStringLiteral("PersonCollCell"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    for (QLabel *label : {m_nameLabel, m_countLabel}) {
        label->setAlignment(Qt::AlignCenter);
        // A long value must not widen the counter past its quarter of the row.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Without this the labels would take the press and the button would never see it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_label1->setObjectName(QStringLiteral("label1"));
    m_label1->setFixedWidth(1);
    Theme::setRole(m_label1, "counterLine");

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(4, 14, 4, 14);
    texts->setSpacing(6);
    texts->addWidget(m_countLabel);
    texts->addWidget(m_nameLabel);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The texts take the width left after the 1-pixel line, which keeps the line at the right
    // edge.
    layout->addLayout(texts, 1);
    layout->addWidget(m_label1);
}

void PersonCollCell::setName(const QString &name)
{
    m_nameLabel->setText(name);
    setAccessibleName(name);
}

void PersonCollCell::setCount(const QString &count)
{
    m_countLabel->setText(count);
    setAccessibleDescription(count);
}

QSize PersonCollCell::sizeHint() const
{
    // In the person centre each counter is added with stretch 1, so the row splits evenly whatever
    // width is hinted here.
    return {80, Height};
}

void PersonCollCell::paintEvent(QPaintEvent *)
{
    // Without focus there is nothing to draw beyond the children.
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // The frame is inset 2 pixels on three sides and 3 on the right, where the 1-pixel line lies.
    focus.rect = rect().adjusted(2, 2, -3, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
