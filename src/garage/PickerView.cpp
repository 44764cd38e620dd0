/*
 * Builds one PickerWheel per column inside a sliding panel, each starting on row 0, and turns
 * every change of a column's selection into didSelectRow(row, column). The query and selection
 * methods take a column index and give 0, -1 or an empty string, or do nothing, when that index or
 * the row is out of range.
 */
#include "PickerView.h"

#include "platform/PickerWheel.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QListWidget>

PickerView::PickerView(const QList<QStringList> &columns, QWidget *screen) : SlidingPanel(screen)
{
    Theme::setRole(this, "whitePanel");

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int component = 0; component < columns.size(); ++component) {
        auto *column = new PickerWheel(this);
        column->setObjectName(QStringLiteral("pickerColumn%1").arg(component));
        column->setRows(columns.at(component));
        // Set before the connection below, so the starting row 0 is never reported.
        column->setCurrentRow(0);
        // A row is chosen when it becomes the selected one: by a tap, by the arrow keys or by
        // assistive technology's select action.
        connect(column, &QListWidget::itemSelectionChanged, this, [this, column, component] {
            const QList<QListWidgetItem *> chosen = column->selectedItems();
            // A selection can become empty, and that reports nothing.
            if (!chosen.isEmpty())
                emit didSelectRow(column->row(chosen.first()), component);
        });
        layout->addWidget(column);
        m_columns.append(column);
    }
}

void PickerView::open()
{
    // value(0) gives null for a picker with no columns, where at(0) would be out of range.
    slideUp(m_columns.value(0));
}

int PickerView::numberOfRows(int component) const
{
    return component >= 0 && component < m_columns.size() ? m_columns.at(component)->count() : 0;
}

QString PickerView::titleForRow(int row, int component) const
{
    if (row < 0 || row >= numberOfRows(component))
        return QString();
    return m_columns.at(component)->item(row)->text();
}

void PickerView::setColumnName(int component, const QString &name)
{
    if (component >= 0 && component < m_columns.size())
        m_columns.at(component)->setAccessibleName(name);
}

int PickerView::selectedRow(int component) const
{
    return component >= 0 && component < m_columns.size() ? m_columns.at(component)->currentRow() : -1;
}

void PickerView::selectRow(int row, int component)
{
    if (row < 0 || row >= numberOfRows(component))
        return;
    QListWidget *column = m_columns.at(component);
    column->setCurrentRow(row);
    // Scrolled to the middle so the chosen row shows where a wheel puts its current row.
    column->scrollToItem(column->item(row), QAbstractItemView::PositionAtCenter);
}
