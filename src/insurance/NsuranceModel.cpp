/*
 * Turns one JSON entry of the insurance kinds into a model, then answers two questions from its
 * fields: whether the kind offers a waiver, and which amount options it lists.
 */
#include "NsuranceModel.h"

#include "shell/Json.h"

NsuranceModel NsuranceModel::fromJson(const QJsonValue &entry)
{
    NsuranceModel model;
    model.bx_id = Json::text(entry, QStringLiteral("bx_id"));
    model.bx_xiang_select = Json::text(entry, QStringLiteral("bx_xiang_select"));
    model.bx_xiang_mianpei = Json::text(entry, QStringLiteral("bx_xiang_mianpei"));
    model.bx_xiang_name = Json::text(entry, QStringLiteral("bx_xiang_name"));
    model.bx_xiang_desc = Json::text(entry, QStringLiteral("bx_xiang_desc"));
    model.bx_xiang_type = Json::text(entry, QStringLiteral("bx_xiang_type"));
    model.bx_xiang_select_list = Json::array(entry, QStringLiteral("bx_xiang_select_list"));
    return model;
}

bool NsuranceModel::offersWaiver() const
{
    // The flag is kept as text, so it is wrapped back into a JSON value before being read as a
    // number; any non-zero reading means a waiver is offered.
    return Json::integer(QJsonValue(bx_xiang_mianpei)) != 0;
}

QStringList NsuranceModel::optionNames() const
{
    QStringList names;
    for (const QJsonValue &option : bx_xiang_select_list) {
        // Options without "select_name" are skipped.
        const QString name = Json::text(option, QStringLiteral("select_name"));
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}
