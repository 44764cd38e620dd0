#pragma once

#include "shell/HttpRequest.h"

#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;
class QImage;
class ViewController;

// Places every order of the application: VIP membership, emissions treatment, washing,
// maintenance booking and repair payment all go to "order_info_submit", told apart by
// "type". This is the one place that builds each kind's keys, reads the three shapes of its
// replies and does what a placed or refused order leads to, so the order buttons only
// describe their order and call submit().
//
// The button that placed an order stays disabled from the tap until the reply (or the
// failure) arrives, so one tap places one order.
class OrderSubmit
{
public:
    enum class Variant { Vip, Weiqi, Xiche, Baoyang, Weixiu };

    // The maintenance booking form as the user filled it.
    struct Booking
    {
        QString shopId;
        QString carId;
        QString jiyouId;         // the chosen package
        QString phone;           // "chezhu_tel"
        QString bookingDay;      // "yuyue_time", yyyy-MM-dd
        QString mileage;         // "xingshi_licheng"
        QString productionDay;   // "shengchan_time", yyyy-MM-dd
        QString memo;
        QJsonValue voucherId;    // the "djq_id" of the voucher in use; undefined when none
    };

    // One order, ready to go on the wire.
    struct Order
    {
        Variant variant = Variant::Vip;
        Params params;   // every key, "token" and "type" among them
        std::optional<HttpRequest::FilePart> photo;
        // False when the order lacks what it needs and is not sent.
        bool sendable = true;
        // What the user is told when an order that lacks something is tapped; empty when the
        // tap silently does nothing.
        QString missing;
    };

    static Order vip();
    // payPrice goes as typed, made plain where that changes nothing ("99." as 99, ".5" as
    // 0.5); a price that is no typed amount above 0 (a third decimal included) sends nothing.
    static Order weiqi(const QString &shopId, const QString &payPrice);
    // A wash item without a price (or a price of 0) sends nothing.
    static Order xiche(const QString &shopId, const QString &xcId, const QString &itemPrice);
    // A booking without its shop, car or package is not sent and says which is missing.
    static Order baoyang(const Booking &booking);
    // The price as two-place decimal text and the bill photo as JPEG; no photo, or a price
    // that is no typed amount above 0 (never rounded), sends nothing.
    static Order weixiu(const QString &shopId, const QString &price, const QImage &billPhoto);

    // "weixiu_info_pic.jpg", JPEG at quality 70.
    static HttpRequest::FilePart billPhotoPart(const QImage &photo);

    // A reply, read by the shape of its variant.
    struct Reply
    {
        bool placed = false;
        QString orderId;   // set when placed, for the variants that answer one
        QString message;   // the server's message for the user
        bool parsed = false;
    };
    static Reply read(Variant variant, const QJsonValue &reply);

    // The new order's id, for the caller that pays it or watches its payment.
    using Continuation = std::function<void(const QString &orderId)>;

    // Sends the order from the screen `from` (its view shows the spinner) with `button`
    // disabled until the answer, then: a placed VIP or repair order opens the payment choice,
    // a placed wash order the wash orders, a placed booking the maintenance orders, and a
    // placed emissions order goes to onOrder only. onOrder, when given, gets every placed
    // order's id before any screen opens. A refused order shows what its variant shows.
    static void submit(ViewController *from, QAbstractButton *button, const Order &order,
                       Continuation onOrder = nullptr);

    static QString typeWord(Variant variant);
};
