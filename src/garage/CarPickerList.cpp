/*
 * Shows a picker's entries as one plain-text row each, from a string list model owned by the list;
 * setEntries replaces every row at once and entries reads them back.
 */
#include "CarPickerList.h"

#include "platform/Theme.h"

#include <QStringListModel>

CarPickerList::CarPickerList(QWidget *parent) : TableView(parent), m_entries(new QStringListModel(this))
{
    setObjectName(QStringLiteral("tableView1"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setDefaultRowHeight(RowHeight);
    Theme::setRole(this, "pickerList");
    setModel(m_entries);
}

void CarPickerList::setEntries(const QStringList &entries)
{
    m_entries->setStringList(entries);
}

QStringList CarPickerList::entries() const
{
    return m_entries->stringList();
}
