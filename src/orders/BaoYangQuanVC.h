#pragma once

#include "BaoYangQuan.h"

#include "platform/ViewController.h"

#include <QJsonObject>
#include <functional>

class TableView;

// "保养代金券": the user's maintenance vouchers from the second server, in one list. When
// isBlock is set, a tap hands the row's voucher to block and closes the screen; otherwise a
// tap does nothing.
class BaoYangQuanVC : public ViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const QJsonObject &voucher)>;

    explicit BaoYangQuanVC(QWidget *parent = nullptr);

    void setBlock(Block block) { m_block = std::move(block); }
    bool isBlock() const { return m_isBlock; }
    void setIsBlock(bool isBlock) { m_isBlock = isBlock; }

    TableView *tableView() const { return m_tableView; }
    const QList<VoucherRow> &dataArray() const { return m_rows->records(); }

protected:
    void viewDidLoad() override;

private:
    void loadData();
    void choose(int row);

    TableView *m_tableView = nullptr;
    VoucherListModel *m_rows;
    Block m_block;
    bool m_isBlock = false;
};
