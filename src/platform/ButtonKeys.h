#pragma once

#include <QObject>

// Enter and the keypad's Enter press the focused button, as Space does, for every button of
// the application (Qt gives Enter to push buttons in dialogs only). Buttons that take Enter
// themselves (a dialog's default buttons, an alert's actions) keep it.
class ButtonKeys : public QObject
{
    Q_OBJECT
public:
    // Starts watching the application's keys; once is enough, more calls change nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
