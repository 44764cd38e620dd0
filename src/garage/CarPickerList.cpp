#include "CarPickerList.h"

#include <QStringListModel>

CarPickerList::CarPickerList(QWidget *parent) : TableView(parent), m_entries(new QStringListModel(this))
{
    setObjectName(QStringLiteral("tableView1"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setDefaultRowHeight(RowHeight);
    setStyleSheet(QStringLiteral(
        "CarPickerList { background: white; font-size: 15px; }"
        "CarPickerList::item { border-bottom: 1px solid rgb(230, 230, 230); padding-left: 15px; color: black; }"));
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
