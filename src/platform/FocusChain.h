#pragma once

#include <QList>

class QWidget;

// The order Tab takes through a screen's controls: the order they are shown in, top to
// bottom and left to right, whatever order they were made in; and only through the controls
// a person can see.
class FocusChain
{
public:
    // Tab goes from each control to the next in the list (hidden ones are passed over).
    static void set(const QList<QWidget *> &controls);
    // Tab reaches the controls, in this order, just before next: for controls made after the
    // rest of a screen that stand above next (a bar that comes with a reply, say).
    static void putBefore(QWidget *next, const QList<QWidget *> &controls);

    // A part of a scrolling view (a pager's page, a list's header or footer) that lies out of
    // sight is no Tab stop: it is disabled while out of sight, and enabled again when it comes
    // back. A part that holds the focus as it goes out of sight hands it to heir (the list
    // around a footer, the page that came into sight), or, without one, loses it. A part its
    // owner disabled is left alone.
    static void setInSight(QWidget *part, bool inSight, QWidget *heir = nullptr);
    // The first control inside part (or part itself) that Tab would stop at, or none.
    static QWidget *firstStopIn(QWidget *part);
    // Every control inside part (or part itself) that Tab would stop at, in the order Tab takes.
    static QList<QWidget *> stopsIn(QWidget *part);
};
