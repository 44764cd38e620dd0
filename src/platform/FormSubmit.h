#pragma once

class QAbstractButton;
class QWidget;

// Enter in a text field of a form presses the form's main button, as a tap on it would: a
// disabled or hidden button does nothing, so Enter never goes past the checks a tap meets.
class FormSubmit
{
public:
    // Ties every text field inside form, as it is now, to mainButton.
    static void onEnter(QWidget *form, QAbstractButton *mainButton);
};
