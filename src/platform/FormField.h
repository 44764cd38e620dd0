#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The text fields of forms.
class FormField
{
public:
    // A field named `name`, with a placeholder that assistive technology also reads as its
    // name, in the theme's look `role` ("boxed", "underlined").
    static QLineEdit *make(QWidget *parent, const char *name, const QString &placeholder, const char *role);
};
