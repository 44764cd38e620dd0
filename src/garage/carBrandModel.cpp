#include "carBrandModel.h"

#include "shell/Json.h"

void carBrandModel::setValuesForKeys(const QJsonValue &dictionary)
{
    const struct
    {
        const char *key;
        QString carBrandModel::*field;
    } fields[] = {
        {"brand_name", &carBrandModel::brand_name},
        {"brand_id", &carBrandModel::brand_id},
        {"brand_logo", &carBrandModel::brand_logo},
    };
    for (const auto &entry : fields) {
        const QString key = QString::fromLatin1(entry.key);
        if (Json::has(dictionary, key))
            this->*entry.field = Json::text(dictionary, key);
    }
}

carBrandModel carBrandModel::fromJson(const QJsonValue &dictionary)
{
    carBrandModel model;
    model.setValuesForKeys(dictionary);
    return model;
}
