#pragma once

#include <QJsonValue>
#include <QStringList>

// The answer to "user_info": the person centre's four counters, in the order the centre shows
// them: the balance ("pk"), the vouchers ("count_djq"), the cars ("count_user_car") and the
// favourite shops ("count_shop_fav"). Values stay the texts the server sent (a number becomes
// its plain decimal text); a counter the answer leaves out reads "0".
struct UserInfoReply
{
    // Only an answer with "code" 0 and an object in "data" gives counters; anything else
    // leaves the counters shown as they were.
    bool accepted = false;
    QStringList counters;

    static UserInfoReply read(const QJsonValue &reply);
};
