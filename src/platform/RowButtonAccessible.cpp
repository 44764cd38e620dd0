/*
 * Gives buttons marked by expose() an accessible interface whose role, name and press action
 * follow the row's focus policy. A factory, installed once with Qt's accessibility, looks for the
 * marker property and builds a RowButtonAccessible around the button.
 */
#include "RowButtonAccessible.h"

#include <QAbstractButton>

namespace {
const char RowButtonProperty[] = "velmoraRowButton";

QAccessibleInterface *rowButtonFactory(const QString &, QObject *object)
{
    if (object && object->isWidgetType() && object->property(RowButtonProperty).toBool())
        if (auto *row = qobject_cast<QAbstractButton *>(object))
            return new RowButtonAccessible(row);
    return nullptr;
}
} // namespace

RowButtonAccessible::RowButtonAccessible(QAbstractButton *row) : QAccessibleWidget(row, QAccessible::Button) {}

void RowButtonAccessible::expose(QAbstractButton *row)
{
    // The static initialiser installs the factory once per process, however many rows are exposed.
    static const bool installed = [] {
        QAccessible::installFactory(rowButtonFactory);
        return true;
    }();
    Q_UNUSED(installed)
    row->setProperty(RowButtonProperty, true);
}

QAbstractButton *RowButtonAccessible::row() const
{
    return static_cast<QAbstractButton *>(widget());
}

bool RowButtonAccessible::pressable() const
{
    // Any focus policy that includes Tab focus (tab, strong or wheel) counts.
    return row()->focusPolicy() & Qt::TabFocus;
}

QAccessible::Role RowButtonAccessible::role() const
{
    if (pressable())
        return QAccessible::Button;
    // findChildren searches all descendants, so a field nested anywhere inside the row makes it a
    // group.
    const QList<QWidget *> inside = row()->findChildren<QWidget *>();
    for (const QWidget *control : inside)
        if (control->focusPolicy() & Qt::TabFocus)
            return QAccessible::Grouping;
    return QAccessible::StaticText;
}

QString RowButtonAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    const QString name = row()->accessibleName();
    return name.isEmpty() ? row()->text() : name;
}

QStringList RowButtonAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (pressable() && row()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void RowButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        // A press on a row that cannot be pressed, or is disabled, is dropped rather than passed
        // on.
        if (pressable() && row()->isEnabled())
            row()->click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
