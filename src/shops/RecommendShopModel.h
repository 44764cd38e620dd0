#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// A nearby partner shop of the home page's list. Filled key by key from a reply dictionary;
// keys without a field are ignored. Values read leniently (a number or its text).
class RecommendShopModel
{
public:
    QString shop_logo;
    QString shop_name;
    QString shop_addr;
    QString distance_str;
    double shop_star = 0;
    QString gps_lat;
    QString gps_lon;
    QString shop_id;
    QString server_time;
    QString is_baoyang;
    QString is_nianshen;
    QString is_shenhe;
    QString is_weiqi;
    QString is_weixiu;
    QString is_xiche;
    QString city_id;

    // Every key of the dictionary that has a field.
    static RecommendShopModel modelWithDict(const QJsonObject &dict);
    // The fifteen keys the home page copies from a "fujin_shop_list" entry (all but "city_id").
    static const QStringList &homeListKeys();

    void setValueForKey(const QString &key, const QJsonValue &value);
};
