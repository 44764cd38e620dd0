/*
 * Fills each of the six voucher fields from the key of the same name through Json::text; nothing
 * is checked or converted beyond that, so a voucher is only as complete as its record.
 */
#include "TokeitModel.h"

#include "shell/Json.h"

TokeitModel TokeitModel::fromJson(const QJsonValue &object)
{
    TokeitModel voucher;
    voucher.car_no = Json::text(object, QStringLiteral("car_no"));
    voucher.djq_name = Json::text(object, QStringLiteral("djq_name"));
    voucher.djq_youxiaoqi_str = Json::text(object, QStringLiteral("djq_youxiaoqi_str"));
    voucher.djq_id = Json::text(object, QStringLiteral("djq_id"));
    voucher.is_used = Json::text(object, QStringLiteral("is_used"));
    voucher.djq_price = Json::text(object, QStringLiteral("djq_price"));
    return voucher;
}
