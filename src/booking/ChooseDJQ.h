#pragma once

#include "orders/BaoYangQuan.h"

#include "platform/ViewController.h"

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

class TableView;

// "代金券": the vouchers a booking can use, one row each in the voucher cell. A tap hands the
// row's voucher to block and closes the screen.
class ChooseDJQ : public ViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const QJsonObject &voucher)>;

    explicit ChooseDJQ(QWidget *parent = nullptr);

    void setDjqArray(const QJsonArray &vouchers);
    void setBlock(Block block) { m_block = std::move(block); }

    TableView *tableView() const { return m_tableView; }

protected:
    void viewDidLoad() override;

private:
    void choose(int row);

    TableView *m_tableView = nullptr;
    VoucherListModel *m_rows;
    Block m_block;
};
