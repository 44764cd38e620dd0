#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, except for the frame that shows which control
// has the keyboard. The platform draws it as a faint line that all but vanishes on a coloured
// button; here it is a ring that stands out on any ground: two pixels of the focus colour
// (Theme::FocusRing: dark on white and on the brand's coloured buttons) with one white pixel
// inside them (light on a dark bar). Every control that draws a focus frame through the style
// (buttons, list rows, the platform's own controls) shows it. As on the desktop, it shows once
// the window's focus has moved by the keyboard.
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

    // Draws the ring just inside rect.
    static void paintRing(QPainter *painter, const QRect &rect);
    // Installs the style for the whole application, once.
    static void install();
};
