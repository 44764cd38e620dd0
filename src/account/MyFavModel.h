#pragma once

#include <QJsonValue>
#include <QString>

// One favourite shop as "get_shop_fav" lists it. Every field is text as the server sent it;
// keys the record lacks read as empty, other keys are ignored.
struct MyFavModel
{
    QString shop_addr;
    QString gps_lat;
    QString gps_lon;
    QString shop_id;
    QString shop_name;
    QString shop_tel;
    QString shop_logo;
    QString type;   // the service the shop was marked for: "baoyang", "xiche", "nianshen", "weiqi"

    static MyFavModel fromJson(const QJsonValue &object);

    // The shop page a favourite of this type opens, by class name; empty for a type that
    // opens nothing.
    static QString shopPageFor(const QString &type);
};
