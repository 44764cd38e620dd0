#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Views shown inside a text field at all times, as a phone's text field carries them: a
// picture on the left, and a control (the captcha and SMS buttons) on the right. The text
// keeps clear of both.
class TextFieldViews
{
public:
    // A 30 x 30 picture at the field's left edge.
    static void setLeftImage(QLineEdit *field, const QString &imageName);
    // The view keeps its own size, stands at the field's right edge, centred in its height,
    // and follows the field when it is resized.
    static void setRightView(QLineEdit *field, QWidget *view);
};
