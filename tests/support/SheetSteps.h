#pragma once

#include <QString>
#include <functional>

class AppHarness;
class QWidget;

// The sheets and the drop-down of the real screens, for the suites that walk them by keyboard
// or lay them out in windows of every size: "booking time" and "booking production date" (the
// maintenance booking's date sheet), "insurance expiry" (the insurance form's date sheet),
// "insurance amount" (its amount picker, opened from the third-party liability's amount),
// "plate" (the add-car form's plate picker) and "area" (the maintenance shop list's area
// drop-down).
namespace SheetSteps {

struct Sheet
{
    QWidget *opener = nullptr;             // the control that opens it
    std::function<QWidget *()> layer;      // what holds the keyboard while it is up
    std::function<bool()> isUp;
    std::function<QString()> shown;        // what the row the sheet fills shows
};

// Launches the application logged in, with the replies the screen needs, and opens the
// sheet's screen on the person tab. The sheet is still down; the opener is null when the
// screen did not come up.
Sheet openScreen(AppHarness &app, const QString &sheet);

// True once the layer lies where it stays while up: a sheet slid all the way in.
bool inPlace(const QWidget *layer);

} // namespace SheetSteps
