#pragma once

#include <QColor>

class QWidget;

// The application's one look. Widgets are styled by the style sheet resources/theme/velmora.qss,
// applied once for the whole application: a widget takes a look by its "role" property
// (QPushButton[role="primary"] in the sheet). Colours that code paints or hands to the platform
// widgets (tab and bar tints, page dots, delegates, overlays) come from color().
class Theme
{
public:
    enum Role {
        Brand,           // the brand green: tab tint, current page dot, links
        SystemTint,      // the platform's default tint of bars and tabs
        TabTitle,        // the title of a tab that is not selected
        BarBackground,   // a navigation bar without a picture
        BarShadow,       // the line under such a bar
        Dim,             // the shade behind an alert
        HudBackground,   // the square behind the spinner
        Disclosure,      // the ">" at the end of a list row
        Separator,       // the line between list rows
        ListLine,        // the line under a garage row
        RowLine,         // the line under a shop row
        DetailText,      // a shop row's texts
        HoursBadge,      // the ground of a shop's opening hours
        PressedShade,    // laid over a picture button while it is held down
        MapGround,       // the map's ground (it draws no streets)
        MapGrid,         // the map's grid lines
        MapUser,         // the user's mark on the map
        MapLabel,        // the ground of a pin's title
        PinRed,          // the map pins' heads
        PinGreen,
        PinPurple,
        CameraGround,    // behind the camera's picture, and in its place without a camera
        BalanceGround,   // the ground of the balance page
        NoticeRed,       // a figure that stands out in a page's notes
        BarShade,        // laid over a picture under a see-through bar, for the bar's white items
        FocusRing,       // the ring around the control that has the keyboard: a deep brand green,
                         // at least 3:1 against white, the brand green and the red buttons
        FocusRingOnDark, // the ring's white band: inside the green one, or outside it on a dark
                         // ground, at least 3:1 against the dark pictures and a photo's black
    };

    static QColor color(Role role);

    // The theme's style sheet, read from the application's resources.
    static QString styleSheet();
    // Gives a widget a look of the style sheet. A widget already shown takes it at once.
    static void setRole(QWidget *widget, const char *role);
};
