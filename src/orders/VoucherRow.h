#pragma once

#include "TokeitModel.h"

#include <QJsonObject>
#include <QString>

// What a voucher row (the cell BaoYangQuan) shows: the amount, the car and the validity,
// and the voucher it was made from. The voucher list, the booking's voucher choice and the
// second server's voucher list word the same three lines from differently keyed records.
struct VoucherRow
{
    QString price;     // "¥50"
    QString carNo;     // the plate, with the voucher's name where the record has one
    QString time;      // "2027-06-30前有效"
    QJsonObject voucher;

    // A voucher of the list: "¥price", "plate(name)", "date前有效".
    static VoucherRow fromRecord(const TokeitModel &record);
    // A voucher of the booking's information: "¥djq_price", "car_no", "djq_youxiaoqi_str前有效".
    static VoucherRow fromBookingVoucher(const QJsonValue &voucher);
    // A voucher of the second server: "¥djq_price", "car_no", "expired_time前有效".
    static VoucherRow fromSecondServer(const QJsonValue &voucher);

    // The three lines as one text, for assistive technology.
    QString spoken() const;
};
