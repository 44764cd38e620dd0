#include "XZCollCell.h"

#include "TickButton.h"

#include "platform/Labels.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

XZCollCell::XZCollCell(const QString &name, QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("XZ_CELL"));
    setCheckable(true);
    setFixedHeight(ItemHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(name);
    setText(name);

    m_chooseBXButton = new QPushButton(this);
    m_chooseBXButton->setObjectName(QStringLiteral("chooseBXButton"));
    TickButton::decorate(m_chooseBXButton, 20);
    m_chooseBXButton->setFocusPolicy(Qt::NoFocus);
    m_chooseBXButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chooseBXButton->setFixedSize(30, 30);
    // The tick only shows the item's state; assistive technology hears it as the company.
    m_chooseBXButton->setAccessibleName(name);
    Theme::setRole(m_chooseBXButton, "iconButton");
    connect(this, &QAbstractButton::toggled, m_chooseBXButton, &QPushButton::setChecked);

    m_bxName = Labels::plain(QStringLiteral("bxName"), "cellTitle", this);
    m_bxName->setText(name);
    m_bxName->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 5, 0);
    row->setSpacing(5);
    row->addWidget(m_chooseBXButton);
    row->addWidget(m_bxName, 1);
}

// The tick and the name draw the item; the button itself draws only the focus ring, while it
// has the keyboard.
void XZCollCell::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
