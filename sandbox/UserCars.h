#pragma once

#include <QJsonObject>

class SandboxState;
struct SandboxUser;

// The cars of the garage ("cars" table) as other actions see them.
class UserCars
{
public:
    // The user's default car, else the first one; an empty object when the user has none (or
    // there is no user).
    static QJsonObject defaultCar(const SandboxUser *user, SandboxState &state);
};
