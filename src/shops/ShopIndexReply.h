#pragma once

#include "DetailCareModel.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

// What a shop page takes from a "shop_index" reply: the shop, filled from "data" and then
// from "data"."shop_info" (a key in both takes its "shop_info" value); the oil-change
// packages of "data"."jiyou_list"; and the user's car of "data"."car_info". The code is not
// read: a shop is shown whatever it says.
//
// A reply that is not JSON, has no "data" object, or names no shop is not taken: the page
// keeps what it shows rather than an empty shop.
struct ShopIndexReply
{
    bool accepted = false;
    DetailCareModel model;
    QJsonArray jiyouList;
    QString car_id;
    QString car_no;

    static ShopIndexReply read(const QJsonValue &reply);
};
