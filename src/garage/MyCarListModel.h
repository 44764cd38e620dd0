#pragma once

#include "MyCarModel.h"

#include "platform/RecordListModel.h"

// The cars of the garage as list rows; CarRole hands a row's whole car to its cell. A long
// list is read into rows a batch at a time (RecordListModel).
class MyCarListModel : public RecordListModel<MyCarModel>
{
public:
    enum Role { CarRole = Qt::UserRole + 1 };

    explicit MyCarListModel(QObject *parent = nullptr);

    // The rows become exactly these cars.
    void setCars(const QList<MyCarModel> &cars) { setRecords(cars); }
    const QList<MyCarModel> &cars() const { return records(); }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
