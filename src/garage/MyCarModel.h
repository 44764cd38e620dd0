#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QString>

// One car of the user's garage as the server lists it. Filled key by key from a reply object;
// keys it does not know are ignored and missing ones stay empty.
class MyCarModel
{
public:
    QString car_logo;     // a picture URL when it contains "http", else a bundled picture's name
    QString car_name;     // the model as display text
    QString car_no;       // the plate number
    QString is_default;   // "1" for the default car
    QString is_vip;       // 1, read as an integer, when the car holds the VIP membership
    QString car_id;

    void setValuesForKeys(const QJsonValue &dictionary);
    static MyCarModel fromJson(const QJsonValue &dictionary);

    bool isDefault() const { return is_default == QLatin1String("1"); }
    bool isVip() const;
    bool hasRemoteLogo() const { return car_logo.contains(QLatin1String("http")); }
};

Q_DECLARE_METATYPE(MyCarModel)
