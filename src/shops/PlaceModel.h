#pragma once

#include <QJsonValue>
#include <QString>

// A city entry of the city list: its id (the key "id"), name and whether the service is open
// there. Filled key by key; other keys are ignored.
class PlaceModel
{
public:
    QString idStr;
    QString city_name;
    QString is_open;

    void setValueForKey(const QString &key, const QJsonValue &value);
    // The value of a field by its key; an empty text for keys without a field.
    QString valueForKey(const QString &key) const;
};
