#pragma once

class QWidget;

// A white row of a form on the grey page, of a fixed height, for the payment forms' fields
// and buttons.
class FormRow
{
public:
    static QWidget *white(QWidget *parent, int height);
};
