#pragma once

#include "CareModel.h"

#include <QList>
#include <QStringList>

class ApiReply;

// One reply of a service shop list, read: the city's areas ("data"."area_list") and the page
// of shops under the list's own key of "data". Its "code" is not read. A reply that is not a
// JSON object brings nothing (parsed false); one without an array under the list's key is no
// page (isPage false), though its areas are read. An area entry without an id or a name is
// left out, so names and ids stay pairs; a shop entry that is not an object is left out.
struct ServiceListPage
{
    bool parsed = false;
    bool isPage = false;
    QStringList areaNames;
    QStringList areaIds;
    QList<CareModel> shops;

    static ServiceListPage read(const ApiReply &reply, const QString &listKey);
};
