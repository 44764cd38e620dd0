#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

// The fields of an order as the order models read them: the order object's own keys, then
// the keys of each nested object named (in that order), so that a key met later overwrites the
// same key met earlier. A nested object that is missing or not an object adds nothing.
class OrderFields
{
public:
    static QJsonObject merged(const QJsonValue &order, const QStringList &nested);
};
