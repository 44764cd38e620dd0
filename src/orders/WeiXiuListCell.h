#pragma once

#include "OrderListCell.h"

#include <QJsonObject>

// A done emissions or repair order: time, shop, plate and amount, read straight from the
// order object of the reply.
class WeiXiuListCell : public OrderListCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 100;
    static inline const QString ReuseIdentifier = QStringLiteral("WEIXIULIST_CELL");

    explicit WeiXiuListCell(QWidget *parent = nullptr);

    void loadDataFromOrder(const QJsonObject &order);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_time;
    QLabel *m_shopname;
    QLabel *m_carLabel;
    QLabel *m_price;
};
