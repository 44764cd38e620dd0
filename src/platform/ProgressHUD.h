#pragma once

class QWidget;

// The progress spinner shown on a view while a request is out, and the window-level overlay
// (no text, no animation) that covers the whole window during payment-order requests.
class ProgressHUD
{
public:
    static void show(QWidget *view);
    static void hide(QWidget *view, bool animated = true);
    static bool isShown(const QWidget *view);

    static void showWindowOverlay();
    static void hideWindowOverlay();
    static bool isWindowOverlayShown();
};
