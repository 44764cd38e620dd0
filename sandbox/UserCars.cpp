/*
 * Reads and updates a user's cars in the state's "cars" table, where the owner's phone number
 * matches a car to its user.
 */
#include "UserCars.h"

#include "SandboxState.h"

#include <QJsonArray>

QJsonObject UserCars::defaultCar(const SandboxUser *user, SandboxState &state)
{
    if (!user)
        return {};
    QJsonObject first;
    for (const QJsonValue &value : state.table(QStringLiteral("cars"))) {
        const QJsonObject car = value.toObject();
        if (car.value(QLatin1String("phone")).toString() != user->phone)
            continue;
        // is_default goes through toVariant, so both the string "1" and the number 1 mark the
        // default car.
        if (car.value(QLatin1String("is_default")).toVariant().toString() == QLatin1String("1"))
            return car;
        // Remembers only the first of the user's cars, which serves as the fallback when none is
        // marked default.
        if (first.isEmpty())
            first = car;
    }
    return first;
}

bool UserCars::makeMember(SandboxState &state, const QString &phone, const QString &carId)
{
    QJsonArray &cars = state.table(QStringLiteral("cars"));
    for (int i = 0; i < cars.size(); ++i) {
        // The array holds values, so the edited object must be written back with replace for the
        // change to stay. Only the first car matching both phone and id is marked.
        QJsonObject car = cars.at(i).toObject();
        if (car.value(QLatin1String("phone")).toString() != phone
            || car.value(QLatin1String("car_id")).toVariant().toString() != carId)
            continue;
        car.insert(QStringLiteral("is_vip"), 1);
        cars.replace(i, car);
        return true;
    }
    return false;
}
