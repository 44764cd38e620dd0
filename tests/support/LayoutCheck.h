#pragma once

#include <QStringList>

class QWidget;

// Looks at a laid-out screen the way a person checks a phone screen at a new width: every
// control shown (buttons, fields, texts, page dots, list rows) must lie inside the view that
// shows it, or in the part of a scrolling view that can be scrolled to, with its text inside
// it; and no control may lie over another one. A scrolling view scrolls up and down; it
// scrolls sideways only when it says so (a pager, a horizontal scroll bar), so a form wider
// than its view counts as cut off.
namespace LayoutCheck {

// What is wrong with the controls under root, one line each, naming the culprits; empty when
// all is well. Controls covered by a view of another screen do not count: root is one screen
// (or the navigation bar), looked at as it is laid out now.
QStringList problems(QWidget *root);

// A short name for a widget in a failure message: object name and class.
QString describe(const QWidget *widget);

} // namespace LayoutCheck
