/*
 * Gives assistive tools a TableView as a list whose children are the header widget when shown,
 * then one accessible per model row, then the footer widget when shown. A factory installed once
 * builds TableViewAccessible for objects of class TableView, and rows come from the view's
 * accessibleRow, which keeps them. Each TableRowAccessible offers its on-screen cell widget as its
 * one child, takes its name, description and check state from model roles, and presses through the
 * view's pressRow.
 */
#include "TableViewAccessible.h"

#include "Sight.h"
#include "TableView.h"
#include "TableViewCell.h"

#include <QWindow>

namespace {
QAccessibleInterface *tableViewFactory(const QString &className, QObject *object)
{
    // The static_cast rests on the class name: only an object named TableView, and a widget, gets
    // this interface.
    if (className == QLatin1String("TableView") && object && object->isWidgetType())
        return new TableViewAccessible(static_cast<TableView *>(object));
    return nullptr;
}
} // namespace

TableViewAccessible::TableViewAccessible(TableView *view) : QAccessibleWidget(view, QAccessible::List) {}

void TableViewAccessible::installFactory()
{
    // A function-local static is initialised once, so calling installFactory again never installs
    // the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(tableViewFactory);
        return true;
    }();
    Q_UNUSED(installed)
}

TableView *TableViewAccessible::view() const
{
    return static_cast<TableView *>(widget());
}

QWidget *TableViewAccessible::header() const
{
    QWidget *header = view()->tableHeaderView();
    // A hidden header counts as absent, so the child indices shift: with the header hidden, row 0
    // is child 0.
    return header && !header->isHidden() ? header : nullptr;
}

QWidget *TableViewAccessible::footer() const
{
    QWidget *footer = view()->tableFooterView();
    return footer && !footer->isHidden() ? footer : nullptr;
}

int TableViewAccessible::rowCount() const
{
    const QAbstractItemModel *model = view()->model();
    return model ? model->rowCount(view()->rootIndex()) : 0;
}

int TableViewAccessible::childCount() const
{
    // Example: a shown header, 3 rows and a shown footer give 5 children: 0 is the header, 1 to 3
    // the rows, 4 the footer.
    return (header() ? 1 : 0) + rowCount() + (footer() ? 1 : 0);
}

QAccessibleInterface *TableViewAccessible::child(int index) const
{
    if (index < 0)
        return nullptr;
    if (QWidget *top = header()) {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(top);
        // From here the index counts from the first row.
        --index;
    }
    if (index < rowCount())
        return view()->accessibleRow(index);
    // The slot just after the last row is the footer's, when there is one.
    if (index == rowCount() && footer())
        return QAccessible::queryAccessibleInterface(footer());
    return nullptr;
}

int TableViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const int first = header() ? 1 : 0;
    if (header() && child->object() == header())
        return 0;
    if (footer() && child->object() == footer())
        return first + rowCount();
    // A row's position is offset by the header; a row whose index is no longer valid has no
    // position.
    if (auto *row = dynamic_cast<const TableRowAccessible *>(child))
        return row->index().isValid() ? first + row->index().row() : -1;
    return -1;
}

QAccessibleInterface *TableViewAccessible::childAt(int x, int y) const
{
    // x and y are global, so they are mapped to the viewport, where the header and footer geometry
    // is compared.
    const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
    for (QWidget *chrome : {header(), footer()})
        if (chrome && chrome->geometry().contains(point))
            return QAccessible::queryAccessibleInterface(chrome);
    const QModelIndex index = view()->indexAt(point);
    return index.isValid() ? view()->accessibleRow(index.row()) : nullptr;
}

QAccessibleInterface *TableViewAccessible::focusChild() const
{
    const QModelIndex current = view()->currentIndex();
    // Only the current row of a focused list is the focus child; otherwise none.
    return view()->hasFocus() && current.isValid() ? view()->accessibleRow(current.row()) : nullptr;
}

// ---------------------------------------------------------------------------------------------

TableRowAccessible::TableRowAccessible(TableView *view, const QModelIndex &index) : m_view(view), m_index(index) {}

bool TableRowAccessible::isValid() const
{
    return m_view && m_index.isValid();
}

QWindow *TableRowAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *TableRowAccessible::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QWidget *TableRowAccessible::cell() const
{
    if (!isValid())
        return nullptr;
    QWidget *cell = m_view->cellForRow(m_index.row());
    // A cell that exists but is not visible is not offered as the row's child.
    return cell && cell->isVisible() ? cell : nullptr;
}

int TableRowAccessible::childCount() const
{
    return cell() ? 1 : 0;
}

QAccessibleInterface *TableRowAccessible::child(int index) const
{
    QWidget *shown = cell();
    return index == 0 && shown ? QAccessible::queryAccessibleInterface(shown) : nullptr;
}

int TableRowAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    QWidget *shown = cell();
    return shown && child && child->object() == shown ? 0 : -1;
}

QString TableRowAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name: {
        const QString name = m_index.data(Qt::AccessibleTextRole).toString();
        // Without an accessible text, the row's display text names it.
        return name.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : name;
    }
    case QAccessible::Description:
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return {};
    }
}

QRect TableRowAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = m_view->visualRect(m_index);
    // visualRect is in viewport coordinates; accessibility rects are global, so only the top-left
    // is mapped and the size kept.
    return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State TableRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    // In sight: some of the row shows in the list's viewport, and the viewport in the window
    // (not on a page of a pager scrolled away, say).
    const bool inSight = Sight::visibleRect(m_view->viewport()).intersects(rect());
    state.focusable = true;
    state.focused = inSight && m_view->hasFocus() && m_view->currentIndex() == m_index;
    // A row that cannot be tapped, such as a section header, reads as disabled.
    state.disabled = !m_view->isTappable(m_index);
    state.invisible = !inSight;
    // A row scrolled out of the viewport, or in a viewport out of sight, reads as invisible and
    // offscreen and is never reported focused.
    state.offscreen = !inSight;
    // A row that is one of a choice (a payment method, a wash item) says whether it is chosen.
    const QVariant check = m_index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        state.checkable = true;
        // A partially checked row reads as checkable but not checked.
        state.checked = check.toInt() == Qt::Checked;
    }
    return state;
}

void *TableRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList TableRowAccessible::actionNames() const
{
    // Rows that cannot be tapped offer no action at all.
    if (!isValid() || !m_view->isTappable(m_index))
        return {};
    return {pressAction()};
}

void TableRowAccessible::doAction(const QString &actionName)
{
    // pressRow goes through the cell's one control when it has one, just as Enter does.
    if (actionName == pressAction() && isValid())
        m_view->pressRow(m_index);
}

QStringList TableRowAccessible::keyBindingsForAction(const QString &actionName) const
{
    Q_UNUSED(actionName)
    return {};
}
