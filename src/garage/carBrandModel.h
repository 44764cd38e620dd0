#pragma once

#include <QJsonValue>
#include <QString>

// One brand of the car brand list. Filled key by key from a reply object; keys it does not
// know are ignored and missing ones stay empty.
class carBrandModel
{
public:
    QString brand_name;   // shown, and handed back as the chosen brand
    QString brand_id;     // asks for the brand's series
    QString brand_logo;   // the logo's URL (not shown)

    void setValuesForKeys(const QJsonValue &dictionary);
    static carBrandModel fromJson(const QJsonValue &dictionary);
};
