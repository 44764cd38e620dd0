#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One shop as a shop page shows it, filled from a "shop_index" reply key by key: keys
// without a field are ignored. Texts are kept as the server sent them (a number becomes its
// plain decimal text) and read through their numeric value where the page needs one.
class DetailCareModel
{
public:
    QString is_fav;          // a favourite of the user when its integer value is not 0
    QString shop_addr;
    QString gps_lat;         // decimal degrees
    QString gps_lon;
    QString shop_desc;
    QString shop_id;
    QString shop_name;
    QString shop_tel;
    double shop_star = 0;    // 0 to 5
    QStringList shop_img_list;   // picture URLs
    QString server_time;     // cars served; shown nowhere
    QString distance;        // shown nowhere
    QJsonArray xiche_list;   // wash items

    void setValuesForKeysWithDictionary(const QJsonObject &dict);
    void setValueForKey(const QString &key, const QJsonValue &value);

    bool isFavourite() const;
    // Neither an id nor a name: the reply named no shop.
    bool isEmpty() const { return shop_id.isEmpty() && shop_name.isEmpty(); }
};

Q_DECLARE_METATYPE(DetailCareModel)
