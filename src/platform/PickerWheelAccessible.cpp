/*
 * Supplies the accessible tree for picker wheels: a factory that answers for PickerWheel objects
 * with a list interface, and one interface per row. The list interface leaves counting, lookup,
 * hit testing and focus to the wheel, which creates and caches the row interfaces. Each row
 * interface holds the wheel by QPointer along with its row number and checks isValid before every
 * read. It takes its name, rectangle and state from the list item at that number, and its press
 * action chooses the row through the wheel.
 */
#include "PickerWheelAccessible.h"

#include "PickerWheel.h"

#include <QWindow>

namespace {
QAccessibleInterface *pickerWheelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("PickerWheel") && object && object->isWidgetType())
        return new PickerWheelAccessible(static_cast<PickerWheel *>(object));
    // Returning null for any other class lets Qt's other factories and default interfaces answer.
    return nullptr;
}
} // namespace

PickerWheelAccessible::PickerWheelAccessible(PickerWheel *wheel) : QAccessibleWidget(wheel, QAccessible::List) {}

void PickerWheelAccessible::installFactory()
{
    // A function-local static initialiser runs once, so the factory is installed on the first call
    // only, however many wheels are made.
    static const bool installed = [] {
        QAccessible::installFactory(pickerWheelFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

PickerWheel *PickerWheelAccessible::wheel() const
{
    return static_cast<PickerWheel *>(widget());
}

int PickerWheelAccessible::childCount() const
{
    return wheel()->count();
}

QAccessibleInterface *PickerWheelAccessible::child(int index) const
{
    return wheel()->accessibleRow(index);
}

int PickerWheelAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *row = dynamic_cast<const PickerWheelRowAccessible *>(child);
    // Only a live row interface of this same wheel gets an index; a row of another wheel, or one
    // whose row has gone, gets -1.
    return row && row->isValid() && row->wheel() == wheel() ? row->row() : -1;
}

QAccessibleInterface *PickerWheelAccessible::childAt(int x, int y) const
{
    // childAt receives screen coordinates, so the point is mapped into the viewport before
    // indexAt.
    const QPoint point = wheel()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = wheel()->indexAt(point);
    return index.isValid() ? wheel()->accessibleRow(index.row()) : nullptr;
}

QAccessibleInterface *PickerWheelAccessible::focusChild() const
{
    const int current = wheel()->currentRow();
    // No row is focused while the wheel lacks the keyboard or its current row is out of sight.
    // With no rows currentRow is -1, item(-1) is null and rowInSight returns false.
    return wheel()->hasFocus() && wheel()->rowInSight(current) ? wheel()->accessibleRow(current) : nullptr;
}

// ---------------------------------------------------------------------------------------------

PickerWheelRowAccessible::PickerWheelRowAccessible(PickerWheel *wheel, int row) : m_wheel(wheel), m_row(row) {}

bool PickerWheelRowAccessible::isValid() const
{
    // After the rows shrink from 5 to 3, an interface for row 4 turns invalid here while its wheel
    // still exists.
    return m_wheel && m_row >= 0 && m_row < m_wheel->count();
}

QWindow *PickerWheelRowAccessible::window() const
{
    // windowHandle is null until the top-level window has a native window, and then the row
    // reports no window.
    return m_wheel ? m_wheel->window()->windowHandle() : nullptr;
}

QAccessibleInterface *PickerWheelRowAccessible::parent() const
{
    return m_wheel ? QAccessible::queryAccessibleInterface(m_wheel.data()) : nullptr;
}

QString PickerWheelRowAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    const QListWidgetItem *row = m_wheel->item(m_row);
    const QString spoken = row->data(Qt::AccessibleTextRole).toString();
    // A blank row is spoken by the name setRows stored in AccessibleTextRole; every other row
    // falls back to its visible text.
    return spoken.isEmpty() ? row->text() : spoken;
}

QRect PickerWheelRowAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = m_wheel->visualItemRect(m_wheel->item(m_row));
    return QRect(m_wheel->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State PickerWheelRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const bool inSight = m_wheel->rowInSight(m_row);
    state.focusable = true;
    state.selectable = true;
    state.selected = m_wheel->item(m_row)->isSelected();
    // Focused needs all three at once: the row in sight, the wheel holding the keyboard, and this
    // row being current.
    state.focused = inSight && m_wheel->hasFocus() && m_wheel->currentRow() == m_row;
    state.invisible = !inSight;
    state.offscreen = !inSight;
    state.disabled = !m_wheel->isEnabled();
    return state;
}

void *PickerWheelRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList PickerWheelRowAccessible::actionNames() const
{
    // A disabled wheel offers no action, and doAction checks the same again, so a name obtained
    // earlier cannot choose a row.
    if (!isValid() || !m_wheel->isEnabled())
        return {};
    return {pressAction()};
}

void PickerWheelRowAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && isValid() && m_wheel->isEnabled())
        m_wheel->chooseRow(m_row);
}

QStringList PickerWheelRowAccessible::keyBindingsForAction(const QString &actionName) const
{
    Q_UNUSED(actionName)
    return {};
}
