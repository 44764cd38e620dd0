#include "IsLogin.h"

IsLogin *IsLogin::sharedManager()
{
    // A function-local static is made exactly once, even under concurrent first calls.
    static IsLogin session;
    return &session;
}
