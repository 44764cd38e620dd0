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
//    "xiche" | "baoyang" | "weixiu" | "baoxian", "shop_id", "price": amount to pay as decimal
//    text ("128.00"), "status": Status as a number, "paid": bool, "created": ISO time (UTC),
//    ... the fields of its kind (car, package, voucher, booking day, wash item, photo size) }
//
// Maintenance, wash and insurance orders also go through finer steps, kept under their
// stage key ("baoyang_status", "xiche_status", "baoxian_status"; see stage()). A record
// without one takes the step that its status implies.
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

    // Maintenance steps ("baoyang_status"): what the shop and the user have done so far.
    enum BaoyangStage {
        BaoyangUnpaid = 1,
        BaoyangPaid = 2,        // waiting for the car at the shop
        BaoyangArrived = 3,
        BaoyangServicing = 4,
        BaoyangServiced = 5,    // the work is done, the photos are not up yet
        BaoyangPhotos = 6,      // the shop uploaded its two photos; the user confirms them
        BaoyangToComment = 7,
        BaoyangDone = 8,
    };
    // Wash steps ("xiche_status").
    enum XicheStage { XicheUnpaid = 1, XicheCancelled = 2, XichePaid = 3 };

    // Stores a new order of any kind for the owner of this phone number and returns its
    // record: a new id, no shop, price "0.00", unpaid, created now, then `fields` over these
    // (any of them but the id, the owner and the kind may be given, a stage key included).
    static QJsonObject add(SandboxState &state, const QString &phone, const QString &type,
                           const QJsonObject &fields = {});

    // Stores a new unpaid order of the user and returns its record.
    static QJsonObject create(SandboxState &state, const SandboxUser &user, const QString &type,
                              const QString &shopId, qint64 priceCents, const QJsonObject &fields = {});

    // The order with this id, or an empty object.
    static QJsonObject find(SandboxState &state, const QString &orderId);
    // The user's orders (of one type unless type is empty), oldest first.
    static QList<QJsonObject> ofUser(SandboxState &state, const QString &phone, const QString &type = QString());

    // Sets the given fields of an order; false when there is no such order.
    static bool update(SandboxState &state, const QString &orderId, const QJsonObject &changes);
    // The payment arrived: "paid" true and status Paid, a maintenance, wash or insurance order
    // moves to its paid step, and a VIP order makes its car a member ("is_vip" 1). False for an
    // unknown order.
    static bool markPaid(SandboxState &state, const QString &orderId);

    // The key of a kind's finer steps, or none for the kinds without them.
    static QString stageKey(const QString &type);
    // The order's step under its stage key; without the key, the step its status implies.
    // 0 for kinds without steps.
    static int stage(const QJsonObject &order);
    // Whether the order belongs on the list of done orders rather than the one in progress.
    static bool isFinished(const QJsonObject &order);

    // How long after its payment a maintenance order's shop uploads its photos (seconds;
    // 0 = at once). Set from the command line.
    static void setPhotoDelay(int seconds);
    static int photoDelay();
    // Moves the user's paid maintenance orders whose photo delay has passed on to the photo
    // step, with the two photos. Called before the orders are shown.
    static void uploadDuePhotos(SandboxState &state, const QString &phone);

    // Amounts as the server keeps them: decimal text, in whole cents in between.
    static std::optional<qint64> cents(const QString &text);
    static QString priceText(qint64 cents);
};
