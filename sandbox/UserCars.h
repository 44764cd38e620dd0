#pragma once

#include <QJsonObject>
#include <QString>

class SandboxState;
struct SandboxUser;

// The cars of the garage ("cars" table) as other actions see them.
class UserCars
{
public:
    // The user's default car, else the first one; an empty object when the user has none (or
    // there is no user).
    static QJsonObject defaultCar(const SandboxUser *user, SandboxState &state);
    // Makes the owner's car a VIP member ("is_vip" 1), as a paid VIP order does; false when the
    // owner has no such car.
    static bool makeMember(SandboxState &state, const QString &phone, const QString &carId);
};
