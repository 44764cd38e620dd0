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
        if (car.value(QLatin1String("is_default")).toVariant().toString() == QLatin1String("1"))
            return car;
        if (first.isEmpty())
            first = car;
    }
    return first;
}
