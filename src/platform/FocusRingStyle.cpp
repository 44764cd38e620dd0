/*
 * Replaces the style's focus frame with a two-band ring. drawPrimitive swaps PE_FrameFocusRect for
 * paintRing, and drawControl adds the ring to push buttons. paintRing decides which band is outer
 * from a flag that setDarkGround sets on an area and isOnDarkGround looks for up the parent chain.
 * drawFocusOf lets a widget that paints over the style ask for its own ring.
 */
#include "FocusRingStyle.h"

#include "Theme.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {
const char *const DarkGround = "velmoraDarkGround";
} // namespace

FocusRingStyle::FocusRingStyle() : QProxyStyle(nullptr) {}

void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Without the keyboard-focus-change flag nothing is drawn, so a mouse click shows no ring and
    // the platform's own frame never appears.
    if (option->state & State_KeyboardFocusChange)
        paintRing(painter, option->rect, widget);
}

void FocusRingStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    const State focus = State_HasFocus | State_KeyboardFocusChange;
    if (element == CE_PushButton && (option->state & focus) == focus) {
        const QRect ring = subElementRect(SE_PushButtonFocusRect, option, widget);
        paintRing(painter, ring.isValid() ? ring : option->rect, widget);
    }
}

void FocusRingStyle::paintRing(QPainter *painter, const QRect &rect, const QWidget *widget)
{
    if (rect.width() < 4 || rect.height() < 4)
        return;
    const bool dark = isOnDarkGround(widget);
    const QColor outer = dark ? Theme::color(Theme::FocusRingOnDark) : Theme::color(Theme::FocusRing);
    const QColor inner = dark ? Theme::color(Theme::FocusRing) : Theme::color(Theme::FocusRingOnDark);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    fillBand(painter, rect, outer);
    // The inner band starts two pixels in, so the ring is four pixels thick. A rect of 4 to 7
    // pixels on a side gets only the outer band, because the shrunken rect fails fillBand's size
    // check.
    fillBand(painter, rect.adjusted(2, 2, -2, -2), inner);
    painter->restore();
}

// A band two pixels wide just inside rect.
void FocusRingStyle::fillBand(QPainter *painter, const QRect &rect, const QColor &colour)
{
    if (rect.width() < 4 || rect.height() < 4)
        return;
    const QRect within = rect.adjusted(2, 2, -2, -2);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 2), colour);
    // rect.bottom() is top + height - 1, so for a 10-high rect at 0 this fills rows 8 and 9. The
    // side strips span only within's rows 2 to 7, which leaves the corners to the top and bottom
    // strips.
    painter->fillRect(QRect(rect.left(), rect.bottom() - 1, rect.width(), 2), colour);
    painter->fillRect(QRect(rect.left(), within.top(), 2, within.height()), colour);
    painter->fillRect(QRect(rect.right() - 1, within.top(), 2, within.height()), colour);
}

void FocusRingStyle::drawFocusOf(const QWidget *widget, QPainter *painter, const QRect &rect)
{
    if (!widget || !widget->hasFocus())
        return;
    QStyleOptionFocusRect focus;
    focus.initFrom(widget);
    focus.rect = rect;
    widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
}

void FocusRingStyle::setDarkGround(QWidget *area)
{
    if (area)
        area->setProperty(DarkGround, true);
}

bool FocusRingStyle::isOnDarkGround(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->property(DarkGround).toBool())
            return true;
    return false;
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
