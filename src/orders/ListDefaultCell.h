#pragma once

#include "OrderListCell.h"

// A row of the order detail: a name on the left, a text on the right and, for rows that lead
// on, a ">" at the end.
class ListDefaultCell : public OrderListCell
{
    Q_OBJECT
public:
    explicit ListDefaultCell(QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *infoLabel() const { return m_infoLabel; }
    bool hasDisclosure() const { return m_disclosure; }

protected:
    void setRow(const QModelIndex &index) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_nameLabel;
    QLabel *m_infoLabel;
    bool m_disclosure = false;
};
