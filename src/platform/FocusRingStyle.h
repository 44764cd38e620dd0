#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, except for the frame that shows which control
// has the keyboard. The platform draws it as a faint line that all but vanishes on a coloured
// button; here it is a ring that stands out on any ground: two bands two pixels wide each, one
// of the focus colour (Theme::FocusRing, a deep green) and one white, so that one of them
// stands at least 3:1 against any ground. On a light ground the green band is the outer one;
// on a dark ground (a dark picture, a photo's black, marked with setDarkGround) the white one
// is. Every control that draws a focus frame through the style (buttons, list rows, the
// platform's own controls) shows it. As on the desktop, it shows once the window's focus has
// moved by the keyboard, and at the start, when the window gives its first control the keyboard.
class FocusRingStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // The platform's default style with the ring.
    FocusRingStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    // A push button the sheet does not style is drawn by the platform's style, which marks its
    // focus in its own way: the ring is added.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    // Draws the ring just inside rect, in the colours for the ground the widget lies on.
    static void paintRing(QPainter *painter, const QRect &rect, const QWidget *widget = nullptr);
    // Draws the widget's ring just inside rect through the widget's style, when the widget
    // shows that it has the keyboard: for a widget that paints over what the style drew.
    static void drawFocusOf(const QWidget *widget, QPainter *painter, const QRect &rect);
    // The controls inside area (area itself included) lie on a dark ground.
    static void setDarkGround(QWidget *area);
    static bool isOnDarkGround(const QWidget *widget);
    // Installs the style for the whole application, once.
    static void install();

private:
    static void fillBand(QPainter *painter, const QRect &rect, const QColor &colour);
};
