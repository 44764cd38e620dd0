/*
 * Fills a car from a reply object through a table of key and member pairs: each listed key present
 * in the reply overwrites its field as text, and every other field is left as it was.
 */
#include "MyCarModel.h"

#include "shell/Json.h"

void MyCarModel::setValuesForKeys(const QJsonValue &dictionary)
{
    const struct
    {
        const char *key;
        QString MyCarModel::*field;
    } fields[] = {
        {"car_logo", &MyCarModel::car_logo}, {"car_name", &MyCarModel::car_name},
        {"car_no", &MyCarModel::car_no},     {"is_default", &MyCarModel::is_default},
        {"is_vip", &MyCarModel::is_vip},     {"car_id", &MyCarModel::car_id},
    };
    for (const auto &entry : fields) {
        const QString key = QString::fromLatin1(entry.key);
        if (Json::has(dictionary, key))
            this->*entry.field = Json::text(dictionary, key);
    }
}

MyCarModel MyCarModel::fromJson(const QJsonValue &dictionary)
{
    MyCarModel model;
    model.setValuesForKeys(dictionary);
    return model;
}

bool MyCarModel::isVip() const
{
    // The stored text goes through Json::integer, so VIP holds only when that reads it as 1.
    return Json::integer(QJsonValue(is_vip)) == 1;
}
