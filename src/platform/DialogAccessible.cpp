/*
 * On the first mark, installs an accessibility factory that gives any widget carrying the dialog
 * property a Dialog-role interface. That interface reports itself modal when the widget is a modal
 * window. Widgets without the property get nullptr from the factory.
 */
#include "DialogAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
const char *const DialogProperty = "velmoraAccessibleDialog";

// A dialog; a window that holds the application's input while it is up is a modal one.
class DialogInterface : public QAccessibleWidget
{
public:
    explicit DialogInterface(QWidget *layer) : QAccessibleWidget(layer, QAccessible::Dialog) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (widget()->isWindow() && widget()->isModal())
            state.modal = true;
        return state;
    }
};

QAccessibleInterface *dialogFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType() || !object->property(DialogProperty).toBool())
        return nullptr;
    return new DialogInterface(static_cast<QWidget *>(object));
}
} // namespace

void DialogAccessible::mark(QWidget *layer)
{
    // A static local's initialiser runs once, so the factory is installed a single time however
    // many layers are marked.
    static const bool installed = [] {
        QAccessible::installFactory(dialogFactory);
        return true;
    }();
    Q_UNUSED(installed)
    layer->setProperty(DialogProperty, true);
}
