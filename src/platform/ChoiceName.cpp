/*
 * Builds accessible names from a title and a choice; the choice is trimmed, so blank or space-only
 * text leaves the title alone.
 */
#include "ChoiceName.h"

#include <QLineEdit>

QString ChoiceName::of(const QString &title, const QString &choice)
{
    const QString shown = choice.trimmed();
    return shown.isEmpty() ? title : title + QLatin1Char(' ') + shown;
}

void ChoiceName::follow(QWidget *control, const QString &title, QLineEdit *field)
{
    control->setAccessibleName(of(title, field->text()));
    // With control as the context, the connection ends when the control is deleted.
    QObject::connect(field, &QLineEdit::textChanged, control,
                     [control, title](const QString &text) { control->setAccessibleName(of(title, text)); });
}
