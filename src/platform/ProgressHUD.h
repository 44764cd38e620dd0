#pragma once

class QWidget;

// The progress spinner shown on a view while a request is out, and the window-level overlay
// (no text, no animation) that covers the whole window during payment-order requests: while it
// is up no click and no key reaches the window's controls.
//
// A view counts the requests it waits for: its spinner stays while any of them is out, so the
// first of two replies does not take it away; hide() while requests are out does nothing, and
// the end of the last request hides it.
class ProgressHUD
{
public:
    static void show(QWidget *view);
    static void hide(QWidget *view, bool animated = true);
    static bool isShown(const QWidget *view);

    static void requestStarted(QWidget *view);
    static void requestEnded(QWidget *view);
    static int requestsInFlight(const QWidget *view);

    static void showWindowOverlay();
    static void hideWindowOverlay();
    static bool isWindowOverlayShown();
};
