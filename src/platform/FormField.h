#pragma once

#include <QString>

#include <QList>

class QAbstractButton;
class QLineEdit;
class QWidget;

// The text fields of forms.
class FormField
{
public:
    // A field named `name`, with a placeholder that assistive technology also reads as its
    // name, in the theme's look `role` ("boxed", "underlined").
    static QLineEdit *make(QWidget *parent, const char *name, const QString &placeholder, const char *role);

    // Lays a form out from the top: 20 points from the edges, fields 50 high and 10 apart, then
    // after a further buttonGap the 40-point button, and nothing below.
    static void stack(QWidget *form, const QList<QWidget *> &fields, QAbstractButton *button, int buttonGap = 0);
};
