#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// A maintenance order as "get_user_orders_info" tells it: its fields are the reply's "data",
// then its objects "car_info", "djq_info", "jiyou_info", "order_goods_baoyang_info" and
// "shop_info", a key met later overwriting the same key met earlier.
struct DetailBaoYangListModel
{
    // The steps of a maintenance order ("baoyang_status").
    enum Status { Unpaid = 1, Photos = 6, ToComment = 7, Done = 8 };

    QString order_sn;
    QString car_name;
    QString car_no;
    QString car_logo;         // a network address when it holds "http", else a bundled picture
    QString xingshi_licheng;  // mileage in km
    QString shop_name;
    QString shop_id;
    QString baoyang_status;
    QString baoyang_status_str;
    QString licheng_pic;      // the shop's first photo
    QString wuliao_pic;       // the shop's second photo
    QString djq_price;        // the voucher's amount; empty without a voucher
    QString jiyou_name;
    QString jiyou_price;
    QString shifu_price;

    int status() const;
    // From step 6 on the shop's photos are there.
    bool hasPhotos() const { return status() >= Photos; }
    // The photos' addresses that the order has, in order.
    QStringList photoUrls() const;
    bool hasRemoteLogo() const { return car_logo.contains(QLatin1String("http")); }

    // What the bottom button shows and whether it acts, for the order's step. A step this
    // app does not know (known false) leaves the title as it was and offers nothing.
    struct Button
    {
        QString title;
        bool enabled = false;
        bool known = true;
    };
    static Button buttonFor(int status);

    // The order's fields in one reply's "data", nested objects laid over it.
    static QJsonObject fieldsOf(const QJsonValue &data);
    static DetailBaoYangListModel fromFields(const QJsonObject &fields);
};
