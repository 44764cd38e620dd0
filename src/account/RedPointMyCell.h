#pragma once

#include "MyCell.h"

// A row of the person centre's "订单" page: as MyCell, with a red dot beside the title that
// starts hidden (nothing shows it yet).
class RedPointMyCell : public MyCell
{
    Q_OBJECT
public:
    static constexpr int DotSize = 8;

    explicit RedPointMyCell(QWidget *parent = nullptr);

    QLabel *headimageView() const { return m_icon; }
    QLabel *redPoint() const { return m_redPoint; }

private:
    QLabel *m_redPoint;
};
