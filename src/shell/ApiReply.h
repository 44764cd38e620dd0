#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The main server's reply envelope: {"code": number, 0 = success; "msg": text for the user;
// "data": the payload}. Built from whatever the request delivered; a reply that is not a
// JSON object has no fields (isObject() false, code 0, empty msg and data).
class ApiReply
{
public:
    explicit ApiReply(const QJsonValue &reply);

    bool isObject() const { return m_isObject; }
    int code() const;
    bool isSuccess() const { return code() == 0; }
    QString msg() const;
    QJsonValue data() const;
    QJsonObject object() const { return m_object; }

private:
    QJsonObject m_object;
    bool m_isObject;
};
