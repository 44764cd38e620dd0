#pragma once

#include "OrderListCell.h"
#include "WashListModel.h"

#include <functional>

class QPushButton;

// A wash order of the list: shop, telephone, plate, wash item, order number, time, the
// amount and the pay button. The pay button pays the order of the row the cell shows now.
class WashListCell : public OrderListCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 160;
    static inline const QString ReuseIdentifier = QStringLiteral("WASH_LIST_CELL");

    explicit WashListCell(QWidget *parent = nullptr);

    // Pays an order (its id). Set by the list on every cell it makes.
    std::function<void(const QString &orderId)> payBlock;

    void loadDataFromModel(const WashListModel &model);
    void payClick();

    QPushButton *payButton() const { return m_payButton; }

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_shopName;
    QLabel *m_phoneLabel;
    QLabel *m_carNoLabel;
    QLabel *m_priceLabel;
    QLabel *m_orderIdLabel;
    QLabel *m_timeLabel;
    QLabel *m_xiCheType;
    QPushButton *m_payButton;
    QString m_orderId;
};
