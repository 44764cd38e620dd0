/*
 * Records the row a reused cell shows, and forwards taps to its enclosing TableView.
 */
#include "TableViewCell.h"

#include "TableView.h"

void TableViewCell::showRow(const QModelIndex &index)
{
    m_index = index;
    setRow(index);
}

void TableViewCell::tapRow()
{
    // Walks up the ancestors; without a TableView the tap does nothing.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *view = qobject_cast<TableView *>(w)) {
            view->tapRow(m_index);
            return;
        }
}
