#pragma once

#include <functional>

class QAbstractButton;
class ViewController;

// The login gate of screens that need a user (loginOrNO:). Logged in, the target is pushed
// with the tab bar hidden; logged out, the login screen is pushed instead and the target is
// dropped. The second form also wants a car: logged in without one, "请先添加车辆" is shown
// and the target is dropped.
class LoginGate
{
public:
    static void loginOrNO(ViewController *from, ViewController *target);
    // Decides once the car is known (whenCarKnown).
    static void loginAndCarOrNO(ViewController *from, ViewController *target,
                                std::function<void()> onAddCarConfirmed = nullptr);

    // The step before every car gate decides. Whether a car is on record comes with the home
    // data, which after a login (or a car added elsewhere) are stale until asked again: then
    // a user without a car on record may have one. In that case the home data are asked first
    // and decide runs once their reply has set the car flag (and ended the session when the
    // token was refused); otherwise decide runs at once. While they are asked, the gates of
    // `from` take no further tap and `button` (when given) stays disabled; a failed request
    // tells the user and decides nothing, and decide never runs once `from` is gone.
    static void whenCarKnown(ViewController *from, QAbstractButton *button, std::function<void()> decide);

    // Pushes a new login screen over `from`, with the tab bar hidden.
    static void pushLogin(ViewController *from);
    // Pushes a screen with the tab bar hidden, animated.
    static void push(ViewController *from, ViewController *target);
};
