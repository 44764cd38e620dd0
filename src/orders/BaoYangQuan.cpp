/*
 * Draws one voucher row, with the price on the left across two lines and the plate above the time
 * on its right. setRow and loadDataFromModel both turn their input into a VoucherRow and pass it
 * to show. The static helpers build a voucher model and a table that uses this cell, or fill a
 * whole screen with that table. The model and the table share ReuseIdentifier, which is how rows
 * made by createModel reach this cell.
 */
#include "BaoYangQuan.h"

#include "platform/TableView.h"
#include "platform/Labels.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

const QString BaoYangQuan::ReuseIdentifier = QStringLiteral("BAOYANGQUAN");

BaoYangQuan::BaoYangQuan(QWidget *parent)
    : TableViewCell(parent),
      m_price(Labels::plain(QStringLiteral("price"), "voucherPrice", this)),
      m_carNo(Labels::plain(QStringLiteral("carNo"), "cellTitle", this)),
      m_time(Labels::plain(QStringLiteral("time"), "caption", this))
{
    setObjectName(QStringLiteral("BaoYangQuan"));
    // The minimum width keeps the price column from shrinking when the plate or the time is long.
    m_price->setMinimumWidth(90);
    m_price->setAlignment(Qt::AlignCenter);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(15, 8, 15, 8);
    layout->setHorizontalSpacing(12);
    // The price spans both grid rows of column 0; column 1 takes all the extra width.
    layout->addWidget(m_price, 0, 0, 2, 1);
    layout->addWidget(m_carNo, 0, 1);
    layout->addWidget(m_time, 1, 1);
    layout->setColumnStretch(1, 1);
}

void BaoYangQuan::setRow(const QModelIndex &index)
{
    // An index that carries no voucher row leaves the labels as they were.
    if (const VoucherRow *row = VoucherListModel::recordOf(index))
        show(*row);
}

void BaoYangQuan::loadDataFromModel(const TokeitModel &model)
{
    // A TokeitModel record is first turned into a VoucherRow, so both entry points fill the labels
    // the same way.
    show(VoucherRow::fromRecord(model));
}

void BaoYangQuan::show(const VoucherRow &row)
{
    Labels::setLine(m_price, row.price);
    Labels::setLine(m_carNo, row.carNo);
    Labels::setLine(m_time, row.time);
}

TableView *BaoYangQuan::createTable(QWidget *screen, VoucherListModel *rows)
{
    auto *table = new TableView(screen);
    table->setObjectName(QStringLiteral("tableView"));
    // Every row of this table is a BaoYangQuan with the fixed RowHeight.
    table->registerCell(ReuseIdentifier, RowHeight, [] { return new BaoYangQuan; });
    table->setModel(rows);
    return table;
}

TableView *BaoYangQuan::fillScreen(QWidget *screen, VoucherListModel *rows, std::function<void(int row)> tapped)
{
    TableView *table = createTable(screen, rows);
    // The connection lives as long as the screen, and the callback receives only the row number,
    // not the index.
    QObject::connect(table, &TableView::rowTapped, screen,
                     [tapped = std::move(tapped)](const QModelIndex &index) { tapped(index.row()); });
    // The table fills the screen edge to edge; Qt does not install this layout on a screen that
    // already has one.
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    return table;
}

VoucherListModel *BaoYangQuan::createModel(QObject *owner)
{
    // The rows are tied to this cell's identifier, and each row's spoken text comes from
    // VoucherRow::spoken.
    return new VoucherListModel(ReuseIdentifier, [](const VoucherRow &row) { return row.spoken(); }, owner);
}
