#pragma once

#include <functional>

class ViewController;

// The login gate of screens that need a user (loginOrNO:). Logged in, the target is pushed
// with the tab bar hidden; logged out, the login screen is pushed instead and the target is
// dropped. The second form also wants a car: logged in without one, "请先添加车辆" is shown
// and the target is dropped.
class LoginGate
{
public:
    static void loginOrNO(ViewController *from, ViewController *target);
    static void loginAndCarOrNO(ViewController *from, ViewController *target,
                                std::function<void()> onAddCarConfirmed = nullptr);

    // Pushes a new login screen over `from`, with the tab bar hidden.
    static void pushLogin(ViewController *from);
    // Pushes a screen with the tab bar hidden, animated.
    static void push(ViewController *from, ViewController *target);
};
