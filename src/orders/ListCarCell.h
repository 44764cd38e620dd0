#pragma once

#include "OrderListCell.h"

// The car row of the order detail: the car's picture, plate, model and mileage.
class ListCarCell : public OrderListCell
{
    Q_OBJECT
public:
    explicit ListCarCell(QWidget *parent = nullptr);

    QLabel *carImage() const { return m_carImage; }
    QLabel *carNoLabel() const { return m_carNoLabel; }
    QLabel *cartypeLabel() const { return m_cartypeLabel; }
    QLabel *kmLabel() const { return m_kmLabel; }

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_carImage;
    QLabel *m_carNoLabel;
    QLabel *m_cartypeLabel;
    QLabel *m_kmLabel;
};
