#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Lenient reads of server JSON. Servers send numbers as numbers or as text and leave keys
// out; a missing or mistyped value reads as empty, 0 or an empty container, never as an
// error. Numbers become text in plain decimal, without exponent or locale, so a 16-digit id
// stays 16 digits.
class Json
{
public:
    static QString text(const QJsonValue &value);
    static qint64 integer(const QJsonValue &value);
    static double number(const QJsonValue &value);
    static QJsonObject object(const QJsonValue &value);
    static QJsonArray array(const QJsonValue &value);

    // The same reads of a key of an object (anything else has no keys).
    static QJsonValue value(const QJsonValue &object, const QString &key);
    static QString text(const QJsonValue &object, const QString &key);
    static qint64 integer(const QJsonValue &object, const QString &key);
    static QJsonObject object(const QJsonValue &object, const QString &key);
    static QJsonArray array(const QJsonValue &object, const QString &key);
    // Present and not null.
    static bool has(const QJsonValue &object, const QString &key);

    static QString numberText(const QJsonValue &number);
};
