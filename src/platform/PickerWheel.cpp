/*
 * Runs a single-selection list widget as one picker column and keeps the accessible row interfaces
 * it hands out in step with its rows. accessibleRow creates and registers one interface per row
 * index on demand and caches the registered id. Any insert, removal or reset of rows deletes every
 * cached interface, because each is bound to a row number that may now hold another text.
 * rowInSight and chooseRow serve those interfaces for their state and their press action.
 */
#include "PickerWheel.h"

#include "PickerWheelAccessible.h"
#include "Sight.h"
#include "Theme.h"

PickerWheel::PickerWheel(QWidget *parent) : QListWidget(parent)
{
    // Installing the factory here makes this wheel answer with a PickerWheelAccessible before
    // anyone queries it.
    PickerWheelAccessible::installFactory();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setRole(this, "pickerColumn");
    // Rows come and go as a whole: the interfaces of the earlier rows go with them.
    QAbstractItemModel *rows = model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &PickerWheel::forgetAccessibleRows);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &PickerWheel::forgetAccessibleRows);
    connect(rows, &QAbstractItemModel::modelReset, this, &PickerWheel::forgetAccessibleRows);
}

PickerWheel::~PickerWheel()
{
    // The list's rows are emptied after this destructor has run, by a wheel that is no longer
    // a PickerWheel: their signals stop reaching it here.
    model()->disconnect(this);
    // Deletes every interface this wheel registered; the accessibility registry would otherwise
    // keep them after the wheel is gone.
    forgetAccessibleRows();
}

void PickerWheel::setRows(const QStringList &titles)
{
    clear();
    for (const QString &title : titles) {
        auto *row = new QListWidgetItem(title, this);
        row->setTextAlignment(Qt::AlignCenter);
        // Width 0 leaves the width to the list; only the height is fixed.
        row->setSizeHint(QSize(0, RowHeight));
        // A blank or whitespace-only title gets a spoken name in AccessibleTextRole, while its
        // visible text stays blank.
        if (title.trimmed().isEmpty())
            row->setData(Qt::AccessibleTextRole, QStringLiteral("未选择"));
    }
}

QAccessibleInterface *PickerWheel::accessibleRow(int row)
{
    if (row < 0 || row >= count())
        return nullptr;
    // A cached id is reused only while the registry still has its interface; otherwise a new
    // interface is made and replaces the hash entry.
    const auto known = m_accessibleRows.constFind(row);
    if (known != m_accessibleRows.constEnd())
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(known.value()))
            return iface;
    auto *iface = new PickerWheelRowAccessible(this, row);
    m_accessibleRows.insert(row, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

bool PickerWheel::rowInSight(int row) const
{
    const QListWidgetItem *shown = item(row);
    if (!shown)
        return false;
    const QRect local = visualItemRect(shown);
    // The row's rectangle is mapped from viewport to global coordinates before the intersection
    // test.
    const QRect global(viewport()->mapToGlobal(local.topLeft()), local.size());
    return Sight::visibleRect(viewport()).intersects(global);
}

void PickerWheel::chooseRow(int row)
{
    if (row < 0 || row >= count())
        return;
    setCurrentRow(row);
    scrollToItem(item(row), QAbstractItemView::PositionAtCenter);
}

void PickerWheel::forgetAccessibleRows()
{
    for (const QAccessible::Id id : std::as_const(m_accessibleRows))
        QAccessible::deleteAccessibleInterface(id);
    m_accessibleRows.clear();
}
