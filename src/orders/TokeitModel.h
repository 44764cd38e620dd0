#pragma once

#include <QJsonValue>
#include <QString>

// A voucher of the user as "get_djq_list" lists it. Every field is text as the server sent
// it; keys the record lacks read as empty, other keys are ignored.
struct TokeitModel
{
    QString car_no;              // the plate of the car the voucher is for
    QString djq_name;
    QString djq_youxiaoqi_str;   // the last day it can be used, as display text
    QString djq_id;
    QString is_used;
    QString djq_price;           // the amount in yuan, as text

    static TokeitModel fromJson(const QJsonValue &object);
};
