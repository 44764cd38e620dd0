#include "SwitchButton.h"

#include <QAbstractButton>

void SwitchButton::onSelect(QAbstractButton *button, const QObject *context, const std::function<void()> &action)
{
    QObject::connect(button, &QAbstractButton::toggled, context, [action](bool checked) {
        if (checked)
            action();
    });
    QObject::connect(button, &QAbstractButton::clicked, context, [action](bool checked) {
        if (!checked)
            action();
    });
}
