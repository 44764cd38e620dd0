#pragma once

#include <QJsonValue>
#include <QString>

// A maintenance order of the order list ("get_user_orders_list" with "type" "baoyang"),
// filled from the order, then its "car_info", then its "shop_info".
struct BaoYangListModel
{
    QString order_sn;
    QString order_id;            // handed to the order detail
    QString distance;
    QString shop_tel;
    QString shop_name;
    QString baoyang_status_str;  // the status as the server words it
    QString add_time_str;        // also handed to the order detail
    QString car_no;

    static BaoYangListModel fromJson(const QJsonValue &order);
};
