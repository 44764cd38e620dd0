#include "MyCarListModel.h"

void MyCarListModel::setCars(const QList<MyCarModel> &cars)
{
    beginResetModel();
    m_cars = cars;
    endResetModel();
}

int MyCarListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_cars.size());
}

QVariant MyCarListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MyCarModel &car = m_cars.at(index.row());
    switch (role) {
    case CarRole:
        return QVariant::fromValue(car);
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return car.car_no;
    case Qt::AccessibleDescriptionRole: {
        QStringList parts{car.car_name};
        if (car.isDefault())
            parts << QStringLiteral("默认车辆");
        return parts.join(QLatin1Char(' ')).trimmed();
    }
    default:
        return {};
    }
}
