#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// One shop of a service shop list. Filled key by key from an entry of the list's reply;
// keys without a field are ignored and a missing key reads as empty. Numbers sent by the
// server are kept as their plain decimal text and read through their value where a number
// is needed (the rating).
class CareModel
{
public:
    QString shop_name;
    QString shop_addr;
    QString shop_desc;
    QString shop_id;
    QString shop_tel;
    QString shop_logo;
    QString shop_star;      // rating 0 to 5, fractions allowed
    QString server_time;    // cars served so far (the maintenance count)
    QString gps_lat;
    QString gps_lon;
    QString distance_str;   // ready-made distance text
    QString location;

    static CareModel modelWithDict(const QJsonObject &dict);
    void setValueForKey(const QString &key, const QJsonValue &value);

    double rating() const;
    // The distance as the row shows it: the server's text as it is, or a blank (one space)
    // when it is absent or says zero.
    QString distanceText() const;
    // "已保养%@辆" with the number of cars served.
    QString countText() const;

private:
    // The field a reply's key fills, or none.
    QString *fieldForKey(const QString &key);
};
