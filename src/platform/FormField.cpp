#include "FormField.h"

#include "Theme.h"

#include <QLineEdit>

QLineEdit *FormField::make(QWidget *parent, const char *name, const QString &placeholder, const char *role)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    Theme::setRole(field, role);
    return field;
}
