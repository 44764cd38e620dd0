#pragma once

#include <QJsonValue>
#include <QString>

// One reply to a forum post. Keys the reply lacks read as empty; other keys are ignored.
struct WriteModel
{
    QString content;
    QString name;   // the author's name
    QString time;

    static WriteModel fromJson(const QJsonValue &object);
};
