#pragma once

#include <QJsonValue>
#include <QString>

// An insurance order of the order list ("type" "baoxian"), filled from the order, then its
// "car_info", then its "shop_info".
struct BaoXianListModel
{
    QString gs_name;         // the insurance company
    QString car_no;
    QString baoxian_status;  // 1 to 8, see statusText()
    QString select_fan;      // the rebate choice: "velmora" none, anything else full
    QString order_id;        // handed to the insurance order detail
    QString add_time_str;

    // "正在询价" ... "完成" for statuses 1 to 8; empty for any other.
    static QString statusText(int status);
    QString statusText() const;
    QString rebateText() const;

    static BaoXianListModel fromJson(const QJsonValue &order);
};
