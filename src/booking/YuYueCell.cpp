/*
 * Builds the two kinds of booking-form row, both of them buttons drawn on a white styled panel.
 * Each constructor runs setUpRow for the shared look, height, focus and accessibility, and each
 * paintEvent hands off to paintRow, because QAbstractButton paints nothing of its own. A YuYueCell
 * puts its fixed-width title on the left and, once setInput is called, the input beside it. A
 * YuYueTaoCanCell puts a wrapping name, a right-aligned price and, on request, a ">" arrow in a
 * row.
 */
#include "YuYueCell.h"

#include "platform/Labels.h"
#include "platform/RowButtonAccessible.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>

namespace {
// A row draws the ground its style sheet gives it, and a focus frame while it has the
// keyboard.
void paintRow(QAbstractButton *row)
{
    // PE_Widget draws the ground the style sheet gives the row; the WA_StyledBackground set in
    // setUpRow lets that ground apply.
    QStyleOption option;
    option.initFrom(row);
    QPainter painter(row);
    row->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, row);
    if (row->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(row);
        // The frame is inset by 2 pixels on each side so it stays inside the row: a 300×50 row
        // gets a 296×46 frame at (2, 2).
        focus.rect = row->rect().adjusted(2, 2, -2, -2);
        row->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, row);
    }
}

void setUpRow(QAbstractButton *row, int height)
{
    Theme::setRole(row, "whitePanel");
    row->setAttribute(Qt::WA_StyledBackground);
    row->setMinimumHeight(height);
    // A row is as wide as the form, however narrow: unlike a button's, its width may go below
    // what its contents would like.
    row->setSizePolicy(QSizePolicy::Preferred, row->sizePolicy().verticalPolicy());
    // StrongFocus lets Tab or a click give the row the keyboard, so Space can press it; a screen
    // that wants a row passed over resets this afterwards, as YuYueViewController::chainFocus
    // does.
    row->setFocusPolicy(Qt::StrongFocus);
    RowButtonAccessible::expose(row);
}
} // namespace

YuYueCell::YuYueCell(const QString &title, QWidget *parent)
    : QAbstractButton(parent), m_titleLabel(Labels::plain(QStringLiteral("titleLabel"), "cellTitle", this)),
      m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("YuYueCell"));
    setUpRow(this, RowHeight);
    m_titleLabel->setText(title);
    // A fixed title width of 95 makes the inputs of all rows start at the same x.
    m_titleLabel->setFixedWidth(95);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleLabel->setContentsMargins(0, 6, 0, 0);
    setAccessibleName(title);
    m_layout->setContentsMargins(15, 10, 10, 10);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_titleLabel);
}

void YuYueCell::setInput(QWidget *input)
{
    // Stretch 1 gives the input all the width the title leaves, so a narrow form squeezes the
    // input, not the title.
    m_layout->addWidget(input, 1);
}

void YuYueCell::paintEvent(QPaintEvent *)
{
    paintRow(this);
}

YuYueTaoCanCell::YuYueTaoCanCell(bool disclosure, QWidget *parent)
    : QAbstractButton(parent), m_nameLabel(Labels::plain(QStringLiteral("nameLabel"), "cellTitle", this)),
      m_priceLabel(Labels::plain(QStringLiteral("priceLabel"), "price", this))
{
    setObjectName(QStringLiteral("YuYueTaoCanCell"));
    setUpRow(this, YuYueCell::RowHeight);
    m_nameLabel->setWordWrap(true);
    m_priceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 5, 15, 5);
    layout->setSpacing(8);
    layout->addWidget(m_nameLabel, 1);
    layout->addWidget(m_priceLabel);
    if (disclosure) {
        QLabel *arrow = Labels::plain(QStringLiteral("disclosure"), "caption", this);
        arrow->setText(QStringLiteral(">"));
        layout->addWidget(arrow);
    }
}

void YuYueTaoCanCell::setTexts(const QString &name, const QString &price)
{
    m_nameLabel->setText(name);
    m_priceLabel->setText(price);
    // The name and the price are read together, e.g. name "A" and price "¥5" give "A ¥5".
    setAccessibleName(QStringLiteral("%1 %2").arg(name, price));
}

void YuYueTaoCanCell::paintEvent(QPaintEvent *)
{
    paintRow(this);
}
