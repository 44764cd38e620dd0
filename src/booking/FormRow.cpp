/*
 * Makes a fixed-height row that paints the theme's white panel; a plain QWidget paints its
 * style-sheet background only with WA_StyledBackground.
 */
#include "FormRow.h"

#include "platform/Theme.h"

#include <QWidget>

QWidget *FormRow::white(QWidget *parent, int height)
{
    auto *row = new QWidget(parent);
    Theme::setRole(row, "whitePanel");
    row->setAttribute(Qt::WA_StyledBackground);
    row->setFixedHeight(height);
    return row;
}
