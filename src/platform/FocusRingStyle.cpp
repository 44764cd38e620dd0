#include "FocusRingStyle.h"

#include "Theme.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

FocusRingStyle::FocusRingStyle() : QProxyStyle(nullptr) {}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (option->state & State_KeyboardFocusChange)
        paintRing(painter, option->rect);
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    const State focus = State_HasFocus | State_KeyboardFocusChange;
    if (element == CE_PushButton && (option->state & focus) == focus) {
        const QRect ring = subElementRect(SE_PushButtonFocusRect, option, widget);
        paintRing(painter, ring.isValid() ? ring : option->rect);
    }
}

void FocusRingStyle::paintRing(QPainter *painter, const QRect &rect)
{
    if (rect.width() < 4 || rect.height() < 4)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor ring = Theme::color(Theme::FocusRing);
    const QRect inner = rect.adjusted(2, 2, -2, -2);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 2), ring);
    painter->fillRect(QRect(rect.left(), rect.bottom() - 1, rect.width(), 2), ring);
    painter->fillRect(QRect(rect.left(), inner.top(), 2, inner.height()), ring);
    painter->fillRect(QRect(rect.right() - 1, inner.top(), 2, inner.height()), ring);
    painter->setPen(QPen(Qt::white, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(inner.adjusted(0, 0, -1, -1));
    painter->restore();
}

void FocusRingStyle::install()
{
    // Once: afterwards the application's style is the sheet's, wrapped around this one.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QApplication::setStyle(new FocusRingStyle);
}
