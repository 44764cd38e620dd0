/*
 * Builds form text fields and lays them out in one column above a single button.
 */
#include "FormField.h"

#include "Theme.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QVBoxLayout>

QLineEdit *FormField::make(QWidget *parent, const char *name, const QString &placeholder, const char *role)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(placeholder);
    Theme::setRole(field, role);
    return field;
}

void FormField::stack(QWidget *form, const QList<QWidget *> &fields, QAbstractButton *button, int buttonGap)
{
    // The layout is made on form, so form must have no layout yet; Qt leaves an existing one in
    // place.
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    for (QWidget *field : fields) {
        field->setFixedHeight(50);
        layout->addWidget(field);
    }
    layout->addSpacing(buttonGap);
    button->setFixedHeight(40);
    layout->addWidget(button);
    // The trailing stretch takes the spare height, so the fields and the button stay at the top.
    layout->addStretch(1);
}
