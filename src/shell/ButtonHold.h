#pragma once

#include "HttpRequest.h"

#include <functional>

class QAbstractButton;

// One request per tap: the button that sent a request stays disabled from the tap until the
// request ends, whichever way it ends, so a second quick tap (or a second Enter) sends nothing.
// It waits meanwhile (WaitingControl): the keyboard stays on it. Only a button that still exists
// is enabled again. A double click on it is one tap: its second click presses nothing, even when
// the reply came between the two.
class ButtonHold
{
public:
    using Release = std::function<void()>;

    // Disables the button now and gives the step that enables it again.
    static Release hold(QAbstractButton *button);
    // Whether the button waits for a request's end.
    static bool isHeld(const QAbstractButton *button);

    struct Actions
    {
        HttpRequest::Success success;
        HttpRequest::Failure failure;
    };
    // Holds the button; the actions enable it again before they do what they were given.
    static Actions hold(QAbstractButton *button, HttpRequest::Success success, HttpRequest::Failure failure);
};
