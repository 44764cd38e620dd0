#pragma once

#include <QImage>
#include <QMap>
#include <QRect>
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

// Where everything of a screen lies, in the root's coordinates: each widget shown under root
// and each row of a list on screen, named by its path from root (object names or classes,
// a list's cells by the row they show), so that two copies of one screen can be compared. A
// running text, which moves by design, is left out.
using Places = QMap<QString, QRect>;
Places places(QWidget *root);

// How a screen's places differ from those of the same screen laid out afresh, one line each
// (what lies elsewhere, what only one of them shows); empty when they agree.
QStringList differences(const Places &fresh, const Places &now);

// The part of the window where its picture on screen is not what its widgets paint now: what
// an earlier layout left behind and nothing painted over. Empty when the two agree.
QRect stalePicture(QWidget *window);
// What the screen shows of the window now, as the window system keeps it.
QImage onScreen(QWidget *window);

} // namespace LayoutCheck
