#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class SandboxState;
struct SandboxUser;

// The orders of the sample world, kept in the "orders" table so that they are saved with the
// rest. One record per order:
//
//   {"order_id": "100001" (text), "phone": the owner's phone, "type": "vip" | "weiqi" |
//    "xiche" | "baoyang" | "weixiu", "shop_id", "price": amount to pay as decimal text
//    ("128.00"), "status": Status as a number, "paid": bool, "created": ISO time (UTC),
//    ... the fields of its kind (car, package, voucher, booking day, wash item, photo size) }
//
// Every action that places, lists, pays or advances orders goes through this class.
class SandboxOrders
{
public:
    enum Status {
        Unpaid = 1,    // placed, waiting for the payment
        Paid = 2,      // paid; the shop has the work to do
        Done = 3,      // the service is done
        Cancelled = 4,
    };

    // Stores a new unpaid order of the user and returns its record.
    static QJsonObject create(SandboxState &state, const SandboxUser &user, const QString &type,
                              const QString &shopId, qint64 priceCents, const QJsonObject &fields = {});

    // The order with this id, or an empty object.
    static QJsonObject find(SandboxState &state, const QString &orderId);
    // The user's orders (of one type unless type is empty), oldest first.
    static QList<QJsonObject> ofUser(SandboxState &state, const QString &phone, const QString &type = QString());

    // Sets the given fields of an order; false when there is no such order.
    static bool update(SandboxState &state, const QString &orderId, const QJsonObject &changes);
    // The payment arrived: "paid" true and status Paid. False for an unknown order.
    static bool markPaid(SandboxState &state, const QString &orderId);

    // Amounts as the server keeps them: decimal text, in whole cents in between.
    static std::optional<qint64> cents(const QString &text);
    static QString priceText(qint64 cents);
};
