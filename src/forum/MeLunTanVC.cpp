/*
 * The MyThreads list, whose only extra parameter is the current login's username.
 */
#include "MeLunTanVC.h"

#include "shell/IsLogin.h"

MeLunTanVC::MeLunTanVC(QWidget *parent) : LunTanListVC(ForumApi::Request::MyThreads, parent)
{
    setObjectName(QStringLiteral("MeLunTanVC"));
}

Params MeLunTanVC::extraParams() const
{
    return {{QStringLiteral("username"), IsLogin::sharedManager()->username}};
}
