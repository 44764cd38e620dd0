#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// One insurance kind of the quote form, from an entry of "bx_jiben" or "bx_shangye".
struct NsuranceModel
{
    QString bx_id;
    QString bx_xiang_select;
    QString bx_xiang_mianpei;     // non-zero: the kind offers a deductible waiver
    QString bx_xiang_name;
    QString bx_xiang_desc;
    QString bx_xiang_type;
    QJsonArray bx_xiang_select_list;   // the amount options, each {"select_name": text}

    static NsuranceModel fromJson(const QJsonValue &entry);

    bool offersWaiver() const;
    // The options' "select_name" texts; entries without one are left out, so that no blank
    // choice is offered.
    QStringList optionNames() const;
};
