#include "CarPickerList.h"

CarPickerList::CarPickerList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("tableView1"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral(
        "QListWidget { background: white; font-size: 15px; }"
        "QListWidget::item { border-bottom: 1px solid rgb(230, 230, 230); padding-left: 15px; color: black; }"));
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { emit rowTapped(row(item)); });
}

void CarPickerList::setEntries(const QStringList &entries)
{
    clear();
    for (const QString &entry : entries) {
        auto *item = new QListWidgetItem(entry, this);
        item->setSizeHint(QSize(0, 40));
    }
}
