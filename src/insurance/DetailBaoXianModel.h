#pragma once

#include <QJsonValue>
#include <QMetaType>
#include <QString>

// An insurance order as its detail shows it, filled from the order reply's objects in turn
// (the reply's "data", its "order_goods_baoxian", then that one's "car_info"): each fill
// takes the keys it finds, so a later object's value replaces an earlier one's.
struct DetailBaoXianModel
{
    QString car_no;
    QString order_sn;
    QString kuaidi_gongsi;        // courier company of the policy
    QString kuaidi_sn;            // courier tracking number
    QString shifu_price;          // amount to pay
    QString baoxian_status;       // the order's status, read as a number
    QString baoxian_status_str;
    QString select_fan;           // the quote's rebate choice

    void fill(const QJsonValue &object);
    int status() const;

    // What the status row shows for a status: the amount label, the button's title and
    // whether the button acts. Statuses outside 1 to 8 leave the row as it was (known false).
    struct StatusView
    {
        bool known = false;
        QString amount;
        QString title;
        bool enabled = false;
    };
    StatusView statusView() const;
};

Q_DECLARE_METATYPE(DetailBaoXianModel)
