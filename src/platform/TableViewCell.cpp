#include "TableViewCell.h"

void TableViewCell::showRow(const QModelIndex &index)
{
    m_index = index;
    setRow(index);
}
