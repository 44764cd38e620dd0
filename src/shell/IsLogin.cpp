#include "IsLogin.h"

#include "platform/NotificationCenter.h"

IsLogin *IsLogin::sharedManager()
{
    // A function-local static is made exactly once, even under concurrent first calls.
    static IsLogin session;
    return &session;
}

void IsLogin::setCityid(const QString &id)
{
    if (cityid == id && cityid.isNull() == id.isNull())
        return;
    cityid = id;
    NotificationCenter::defaultCenter().post(CityChanged);
}
