#pragma once

#include <QJsonValue>

// A technique-board record model. It has no fields: the board shows its reply objects as
// they come, and this model ignores every key.
struct JiShuModel
{
    static JiShuModel fromJson(const QJsonValue &) { return {}; }
};
