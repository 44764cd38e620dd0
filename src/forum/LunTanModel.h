#pragma once

#include <QJsonValue>
#include <QString>

// One forum post as the lists receive it. Every field is text as the server sent it; keys
// the post lacks read as empty, and other keys are ignored.
struct LunTanModel
{
    QString content;
    QString idStr;   // the post's "id"
    QString time;
    QString title;
    QString username;

    static LunTanModel fromJson(const QJsonValue &object);
};
