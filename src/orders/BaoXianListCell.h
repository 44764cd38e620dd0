#pragma once

#include "BaoXianListModel.h"
#include "OrderListCell.h"

// An insurance order of the list: company, status, plate, rebate choice and time. A tap on
// the row opens the order.
class BaoXianListCell : public OrderListCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 100;
    static inline const QString ReuseIdentifier = QStringLiteral("BAOXIAN_LIST");

    explicit BaoXianListCell(QWidget *parent = nullptr);

    void loadDataFromModel(const BaoXianListModel &model);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_baoxianCompany;
    QLabel *m_stausLabel;
    QLabel *m_carNo;
    QLabel *m_flLabel;
    QLabel *m_timeLabel;
};
