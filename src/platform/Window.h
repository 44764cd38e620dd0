#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "ViewController.h"

class NavigationController;

// The application's one window: phone sized, showing a root screen, with screens and alerts
// presented over it. Esc closes the topmost thing open (an alert, a pop-up, a sheet or picker
// of the screen in front) and, with none open, goes back one screen on the navigation stack in
// front, as its back button would; Alt+Left and the mouse's back button go back.
//
// A control disabled while it has the focus (a button held while its request is out) keeps the
// focus, so that the keyboard is still there when the control comes back; Tab moves on from it.
//
// The control that has the keyboard wears the focus ring from the start (the window made key
// takes the keyboard and shows where it is); a click puts the rings away until a key that moves
// about (Tab, an arrow, Home, End, a page key) brings them back.
class Window : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 375;
    static constexpr int Height = 667;

    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The window that was last made key (the application's window).
    static Window *keyWindow();
    // The window a widget is shown in.
    static Window *of(const QWidget *widget);

    void setRootViewController(ViewController *root);
    ViewController *rootViewController() const { return m_root; }
    // Shows the window and gives it the keyboard, also where no window manager would.
    void makeKeyAndVisible();

    void present(ViewController *screen, bool animated);
    void dismiss(ViewController *screen, bool animated);
    ViewController *presentedViewController() const;

    // What a person would see at the top: the presented screen, else the root.
    ViewController *topScreen() const;
    // The screen a person is looking at: the top of the navigation stack in front, or the
    // screen in front itself.
    ViewController *frontScreen() const;

    // Goes back one screen on the navigation stack in front. False when there is no screen
    // to go back from or an alert holds the window.
    bool goBack();
    // Closes the topmost thing laid over the screens or open on the screen in front, as Esc
    // does. False when nothing is open.
    bool closeTopmost();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    NavigationController *frontStack() const;
    bool offerEscape(QWidget *layer);

    QPointer<ViewController> m_root;
    QList<QPointer<ViewController>> m_presented;
    // The disabled control that keeps the focus; a Tab from it moves on.
    QPointer<QWidget> m_disabledFocus;
    bool m_offeringEscape = false;
};
