#pragma once

#include "TokeitModel.h"
#include "VoucherRow.h"

#include "platform/RecordListModel.h"
#include "platform/TableViewCell.h"

#include <functional>

class QLabel;
class TableView;

using VoucherListModel = RecordListModel<VoucherRow>;

// The voucher cell: the amount (`price`), the car (`carNo`) and the validity (`time`). The
// voucher list, the booking's voucher choice and the second server's voucher list all show
// their rows in it.
class BaoYangQuan : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 75;
    static const QString ReuseIdentifier;   // "BAOYANGQUAN"

    explicit BaoYangQuan(QWidget *parent = nullptr);

    void loadDataFromModel(const TokeitModel &model);
    void show(const VoucherRow &row);

    // A list of voucher rows on this cell, for the screens that show vouchers.
    static TableView *createTable(QWidget *screen, VoucherListModel *rows);
    // The same list filling the whole screen; a tap on a row gives its number to tapped.
    static TableView *fillScreen(QWidget *screen, VoucherListModel *rows, std::function<void(int row)> tapped);
    static VoucherListModel *createModel(QObject *owner);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_price;
    QLabel *m_carNo;
    QLabel *m_time;
};
