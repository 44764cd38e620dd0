#include "DialogAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {
const char *const DialogProperty = "velmoraAccessibleDialog";

QAccessibleInterface *dialogFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType() || !object->property(DialogProperty).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
}
} // namespace

void DialogAccessible::mark(QWidget *layer)
{
    static const bool installed = [] {
        QAccessible::installFactory(dialogFactory);
        return true;
    }();
    Q_UNUSED(installed)
    layer->setProperty(DialogProperty, true);
}
