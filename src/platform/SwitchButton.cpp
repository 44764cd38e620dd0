#include "SwitchButton.h"

#include <QAbstractButton>
#include <QMetaObject>
#include <memory>

namespace {
const char SwitchProperty[] = "velmoraSwitch";
// When the switch was last selected, in the order selections happen.
const char SelectedProperty[] = "velmoraSwitchSelected";

quint64 nextSelection()
{
    static quint64 count = 0;
    return ++count;
}

// Another switch of the same row was selected after this one: it replaced this one, even if
// it has been deselected again since (pressed again itself, and waiting to be selected back).
bool replacedByFellow(const QAbstractButton *button)
{
    const QObject *row = button->parent();
    if (!row)
        return false;
    const quint64 mine = button->property(SelectedProperty).toULongLong();
    const QList<QAbstractButton *> fellows = row->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    for (const QAbstractButton *fellow : fellows)
        if (fellow != button && fellow->property(SwitchProperty).toBool()
            && (fellow->isChecked() || fellow->property(SelectedProperty).toULongLong() > mine))
            return true;
    return false;
}
} // namespace

void SwitchButton::onSelect(QAbstractButton *button, const QObject *context, const std::function<void()> &action)
{
    button->setProperty(SwitchProperty, true);
    // True while a switch pressed again is being selected back: that runs no action.
    auto reselecting = std::make_shared<bool>(false);
    const auto selectBackUnlessReplaced = [button, reselecting] {
        if (button->isChecked() || replacedByFellow(button))
            return;
        *reselecting = true;
        button->setChecked(true);
        *reselecting = false;
    };
    const auto toggled = [button, action, reselecting, selectBackUnlessReplaced](bool checked) {
        if (checked) {
            if (!*reselecting) {
                button->setProperty(SelectedProperty, nextSelection());
                action();
            }
            return;
        }
        // Deselected, either because another switch is being selected (the screen may deselect
        // this one first) or because this one was pressed again (assistive technology's toggle
        // says which only afterwards). Once that is done, a switch that no other replaced is
        // selected again.
        QMetaObject::invokeMethod(button, selectBackUnlessReplaced, Qt::QueuedConnection);
    };
    QObject::connect(button, &QAbstractButton::toggled, context, toggled);
    // A click (the mouse, Space, Enter) that deselected it was a press on the selected switch:
    // it is selected again at once.
    QObject::connect(button, &QAbstractButton::clicked, context, [selectBackUnlessReplaced](bool checked) {
        if (!checked)
            selectBackUnlessReplaced();
    });
}
