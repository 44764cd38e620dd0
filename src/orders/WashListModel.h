#pragma once

#include <QJsonValue>
#include <QString>

// A wash order of the order list ("type" "xiche"), filled from the order, then its
// "car_info", "shop_info" and "xiche_info".
struct WashListModel
{
    QString order_id;      // shown, and the order the row's pay button pays
    QString car_no;
    QString xiche_name;
    QString shop_name;
    QString shop_tel;
    QString xiche_status;  // 1 unpaid, 3 paid
    QString shifu_price;   // the amount, as the server's decimal text
    QString add_time_str;

    // What the row's pay button offers for the order's wash status.
    struct PayButton
    {
        bool shown = false;
        QString title;
        bool enabled = false;
    };
    PayButton payButton() const;

    static WashListModel fromJson(const QJsonValue &order);
};
