#pragma once

#include "OrderListCell.h"

// The first row of the order detail: the order number and the order's time.
class ListNumberCell : public OrderListCell
{
    Q_OBJECT
public:
    explicit ListNumberCell(QWidget *parent = nullptr);

    QLabel *numberLabel() const { return m_numberLabel; }
    QLabel *timeLabel() const { return m_timeLabel; }

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_numberLabel;
    QLabel *m_timeLabel;
};
