#pragma once

#include "BaoYangListModel.h"
#include "OrderListCell.h"

// A maintenance order of the list: shop, order number, shop telephone, status, plate and
// time. A tap on the row opens the order.
class BaoYangListCell : public OrderListCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 152;
    static inline const QString ReuseIdentifier = QStringLiteral("BAOYANG_LIST");

    explicit BaoYangListCell(QWidget *parent = nullptr);

    void loadDatafromModel(const BaoYangListModel &model);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_shopName;
    QLabel *m_dingdanID;
    QLabel *m_shopPhone;
    QLabel *m_statusLabel;
    QLabel *m_carnoLabel;
    QLabel *m_timeLabel;
};
