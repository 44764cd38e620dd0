#pragma once

#include <QList>

class QWidget;

// The order Tab takes through a screen's controls: the order they are shown in, top to
// bottom and left to right, whatever order they were made in; and only through the controls
// a person can see.
class FocusChain
{
public:
    // The controls inside area (area itself included) that Tab stops at, in the order a person
    // reads them: line by line from the top, left to right along a line, whatever order they
    // were made in. Controls side by side are on one line when each one's middle lies within
    // the other's height. A part's own controls follow the part (a text field's code button
    // comes right after the field). A list stands where the row it gives the keyboard lies:
    // after the controls of the rows above it (its header), before those of the rows below.
    static QList<QWidget *> readingOrder(QWidget *area);
    // The control Tab (next) or Shift+Tab goes to from `from` within area, in reading order,
    // round and round. `from` may be a control that can no longer take the focus (disabled or
    // hidden): the order goes on from where it stands. Outside area, or nothing, `from` goes to
    // area's first control (its last, backwards). The one control of area goes round to
    // itself; none when area has no control that can take the focus.
    static QWidget *following(QWidget *area, QWidget *from, bool next);

    // Qt's focus chain, the order Tab takes inside a layer that holds the keyboard (stopsIn)
    // and the order Qt itself picks a first control by: each control goes before the next in
    // the list (hidden ones are passed over).
    static void set(const QList<QWidget *> &controls);
    // The controls go, in this order, just before next in Qt's focus chain: for controls made
    // after the rest of a screen that stand above next (a bar that comes with a reply, say).
    static void putBefore(QWidget *next, const QList<QWidget *> &controls);

    // A part of a scrolling view (a pager's page, a list's header or footer) that lies out of
    // sight is no Tab stop: it is disabled while out of sight, and enabled again when it comes
    // back. A part that holds the focus as it goes out of sight hands it to heir (the list
    // around a footer, the page that came into sight), or, without one, loses it. A part its
    // owner disabled is left alone.
    static void setInSight(QWidget *part, bool inSight, QWidget *heir = nullptr);
    // The first of stopsIn(part), or none.
    static QWidget *firstStopIn(QWidget *part);
    // Every control inside part (or part itself) that Tab would stop at, in the order of Qt's
    // focus chain (the order Tab takes inside a layer).
    static QList<QWidget *> stopsIn(QWidget *part);
};
