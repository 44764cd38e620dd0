#pragma once

#include "MyCarModel.h"

#include <QAbstractListModel>

// The cars of the garage as list rows; CarRole hands a row's whole car to its cell.
class MyCarListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { CarRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    // The rows become exactly these cars.
    void setCars(const QList<MyCarModel> &cars);
    const QList<MyCarModel> &cars() const { return m_cars; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<MyCarModel> m_cars;
};
