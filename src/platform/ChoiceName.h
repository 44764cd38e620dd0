#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The name assistive technology speaks for a control that shows a choice (a booking day, a car
// model, an amount) or a field's value: its title followed by the choice, "预约时间 2026-12-16",
// or the title alone while nothing is chosen.
class ChoiceName
{
public:
    static QString of(const QString &title, const QString &choice);
    // Names control so after the text field shows, now and whenever that text changes.
    static void follow(QWidget *control, const QString &title, QLineEdit *field);
};
