/*
 * Builds one row of the add-car form as a focusable button, with a picture and a title at fixed
 * positions, filled from a two-key map. The row paints through the style so that its themed
 * background and keyboard focus frame show.
 */
#include "AddCarTableViewCell.h"

#include "platform/Image.h"
#include "platform/RowButtonAccessible.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOptionFocusRect>

AddCarTableViewCell::AddCarTableViewCell(QWidget *parent)
    : QAbstractButton(parent), m_iconImageView(new QLabel(this)), m_titleLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("ADDCARXIBID"));
    Theme::setRole(this, "whitePanel");
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    RowButtonAccessible::expose(this);

    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    // Both children sit centred in a 50-high row: the icon at 13 + 24 + 13, the title at 10 + 30 +
    // 10.
    m_iconImageView->setGeometry(15, 13, 24, 24);
    m_iconImageView->setScaledContents(true);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setGeometry(48, 10, 95, 30);
    Theme::setRole(m_titleLabel, "cellTitle");
}

void AddCarTableViewCell::loadDataFromDict(const QVariantMap &dict)
{
    // The picture is loaded at the label's 24 by 24 size; a missing key gives an empty name or
    // title.
    m_iconImageView->setPixmap(Image::named(dict.value(QStringLiteral("image")).toString(), m_iconImageView->size()));
    m_titleLabel->setText(dict.value(QStringLiteral("title")).toString());
    setText(m_titleLabel->text());
}

void AddCarTableViewCell::paintEvent(QPaintEvent *)
{
    // The row's white ground; the picture and the title draw themselves; the row shows where
    // the keyboard is.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // PE_Widget draws the styled background that WA_StyledBackground asks for, which a widget with
    // its own paintEvent must draw itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!hasFocus())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}
