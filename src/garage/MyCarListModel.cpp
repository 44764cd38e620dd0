/*
 * Serves the garage's cars as rows, giving RecordListModel each car's car_no, and adds the whole
 * car and a spoken description to the roles the base model answers.
 */
#include "MyCarListModel.h"

MyCarListModel::MyCarListModel(QObject *parent)
    : RecordListModel<MyCarModel>(QString(), [](const MyCarModel &car) { return car.car_no; }, parent)
{
}

QVariant MyCarListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MyCarModel &car = recordAt(index.row());
    switch (role) {
    case CarRole:
        return QVariant::fromValue(car);
    case Qt::AccessibleDescriptionRole: {
        QStringList parts{car.car_name};
        if (car.isDefault())
            parts << QStringLiteral("默认车辆");
        // A default car named "X" reads "X 默认车辆"; the trim keeps an empty name from leaving a
        // leading space.
        return parts.join(QLatin1Char(' ')).trimmed();
    }
    default:
        return RecordListModel<MyCarModel>::data(index, role);
    }
}
