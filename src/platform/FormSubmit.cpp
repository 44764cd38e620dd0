/*
 * Ties Enter in each line edit of a form to a guarded click on its main button.
 */
#include "FormSubmit.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

void FormSubmit::onEnter(QWidget *form, QAbstractButton *mainButton)
{
    // The guarded pointer lets the lambda find the button gone rather than click a deleted one.
    QPointer<QAbstractButton> button = mainButton;
    const auto fields = form->findChildren<QLineEdit *>();
    for (QLineEdit *field : fields)
        QObject::connect(field, &QLineEdit::returnPressed, mainButton, [button] {
            if (button && button->isVisible() && button->isEnabled())
                button->click();
        });
}
