#pragma once

class QWidget;

// Assistive technology meets a layer laid over the window or a screen (a pop-up, a sheet that
// slides up, a window standing over the application's) as a dialog named by the layer's
// accessible name (a window's title when it has none), rather than as a plain pane: a screen
// reader then says what the layer is for before the control that has the focus. A window
// that holds the application's input while it is up is a modal dialog.
class DialogAccessible
{
public:
    // Marks the layer as a dialog; call before assistive technology first looks at it.
    static void mark(QWidget *layer);
};
