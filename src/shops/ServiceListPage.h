#pragma once

#include "CareModel.h"

#include <QList>
#include <QStringList>

class ApiReply;

// One reply of a service shop list, read: the city's areas ("data"."area_list") and the page
// of shops under the list's own key of "data". A reply that is not a JSON object or whose
// "code" refuses it brings nothing (accepted false). An area entry without an id or a name is
// left out, so names and ids stay pairs; a shop entry that is not an object is left out.
struct ServiceListPage
{
    bool accepted = false;
    QStringList areaNames;
    QStringList areaIds;
    QList<CareModel> shops;

    static ServiceListPage read(const ApiReply &reply, const QString &listKey);
};
