/*
 * Gives a button a checkable two-state icon, with the unchecked and checked pictures scaled to a
 * square of the given side.
 */
#include "TickButton.h"

#include "platform/Image.h"

#include <QAbstractButton>
#include <QIcon>

void TickButton::decorate(QAbstractButton *button, int side)
{
    const QSize size(side, side);
    QIcon tick;
    tick.addPixmap(Image::named(QStringLiteral("chooseNo"), size), QIcon::Normal, QIcon::Off);
    tick.addPixmap(Image::named(QStringLiteral("chooseYes"), size), QIcon::Normal, QIcon::On);
    button->setCheckable(true);
    button->setIcon(tick);
    button->setIconSize(size);
}
