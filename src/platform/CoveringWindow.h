#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// A window of ours that stands over the application's window while it is up, as the phone's
// payment app or photo picker covers the application: the payment cashier, the photo picker's
// file dialog. It is a dialog of the application's window, so that any window manager keeps it
// above that window (a click on the application's window never buries it, and the activation
// such a click gives the application's window comes back to it), and to assistive
// technology a modal dialog named by its title. It opens centred over that window, also where
// no window manager places it. While it is up the application's window takes no input,
// neither clicks nor keys (the covering window is modal to it, so a key or a repeat meant for
// the application goes nowhere). When it goes (hidden, closed or deleted), the
// application's window is active again and the focus is back on the control that had it when
// the covering window came, the control that opened it; when that control has gone, or goes
// while it still has the focus (its row reloaded on the return), the focus goes to the first
// control of the screen in front.
//
//   auto *dialog = new QFileDialog(...);
//   CoveringWindow::cover(dialog, screen);   // before it is shown
//   dialog->open();
class CoveringWindow : public QObject
{
    Q_OBJECT
public:
    // Makes window, a window not yet shown, stand over the window of over (the application's
    // key window when none is given). Without an application window it stays as it was.
    static void cover(QWidget *window, QWidget *over = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CoveringWindow(QWidget *window, QWidget *appWindow);
    void placeOverApp();
    void cameUp();
    // Raises and activates this window while it is up.
    void takeTheFront();
    void wentAway();

    QWidget *m_window;
    QPointer<QWidget> m_appWindow;
    QPointer<QWidget> m_returnFocus;
};
