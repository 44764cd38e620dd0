/*
 * Keeps every order as one JSON record in the state's "orders" table. add builds a record with
 * defaults and a new id, and create sets shop, price and unpaid state on top of it. update merges
 * changes into the stored record, and markPaid runs its payment changes through update. stage
 * reads an order's finer step from its stage key, or works it out from its status, and isFinished
 * and uploadDuePhotos decide from that step. Amounts are kept as decimal text and converted to and
 * from whole cents with cents and priceText.
 */
#include "SandboxOrders.h"

#include "SandboxState.h"
#include "UserCars.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>

namespace {
// Name of the state table that holds the order records.
const QString Orders = QStringLiteral("orders");
// The id given when the table holds no order; after that each new id is one more than the largest
// stored id.
constexpr qint64 FirstOrderId = 100001;
constexpr int DefaultPhotoDelaySeconds = 20;
// Changed only through setPhotoDelay, which clamps it to zero or more; every call of
// uploadDuePhotos reads it.
int photoDelaySeconds = DefaultPhotoDelaySeconds;

// Ids are stored as text; a record without one gives an empty text.
QString idOf(const QJsonValue &order)
{
    return order.toObject().value(QLatin1String("order_id")).toString();
}
} // namespace

QJsonObject SandboxOrders::add(SandboxState &state, const QString &phone, const QString &type,
                               const QJsonObject &fields)
{
    QJsonArray &orders = state.table(Orders);
    // One more than the largest stored id: with ids 100001 and 100007 the next is 100008, even if
    // 100002 was removed. A non-numeric id reads as 0 and does not raise the floor.
    qint64 next = FirstOrderId;
    for (const QJsonValue &order : std::as_const(orders))
        next = qMax(next, idOf(order).toLongLong() + 1);

    // The defaults come first so that the given fields can override any of them.
    QJsonObject record{
        {QStringLiteral("shop_id"), QString()},
        {QStringLiteral("price"), priceText(0)},
        {QStringLiteral("status"), Unpaid},
        {QStringLiteral("paid"), false},
        {QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
    };
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        record.insert(it.key(), it.value());
    // Written after the fields, so a caller's fields can never set the id, the owner or the kind.
    record.insert(QStringLiteral("order_id"), QString::number(next));
    record.insert(QStringLiteral("phone"), phone);
    record.insert(QStringLiteral("type"), type);
    orders.append(record);
    return record;
}

QJsonObject SandboxOrders::create(SandboxState &state, const SandboxUser &user, const QString &type,
                                  const QString &shopId, qint64 priceCents, const QJsonObject &fields)
{
    // The fields are copied first so that shop, price and unpaid state overwrite any values they
    // carry.
    QJsonObject record = fields;
    record.insert(QStringLiteral("shop_id"), shopId);
    record.insert(QStringLiteral("price"), priceText(priceCents));
    record.insert(QStringLiteral("status"), Unpaid);
    record.insert(QStringLiteral("paid"), false);
    return add(state, user.phone, type, record);
}

QJsonObject SandboxOrders::find(SandboxState &state, const QString &orderId)
{
    // Linear scan. An empty id never matches, not even a record whose own id is empty.
    for (const QJsonValue &order : state.table(Orders))
        if (!orderId.isEmpty() && idOf(order) == orderId)
            return order.toObject();
    return {};
}

QList<QJsonObject> SandboxOrders::ofUser(SandboxState &state, const QString &phone, const QString &type)
{
    QList<QJsonObject> result;
    // Results keep table order, which is the order in which add appended them.
    for (const QJsonValue &value : state.table(Orders)) {
        const QJsonObject order = value.toObject();
        if (order.value(QLatin1String("phone")).toString() == phone
            && (type.isEmpty() || order.value(QLatin1String("type")).toString() == type))
            result.append(order);
    }
    return result;
}

bool SandboxOrders::update(SandboxState &state, const QString &orderId, const QJsonObject &changes)
{
    QJsonArray &orders = state.table(Orders);
    for (int i = 0; i < orders.size(); ++i) {
        // Same rule as find: an empty id changes nothing, and only the first matching record is
        // changed.
        if (orderId.isEmpty() || idOf(orders.at(i)) != orderId)
            continue;
        // QJsonArray hands out values, so the record is changed as a copy and then written back
        // with replace.
        QJsonObject order = orders.at(i).toObject();
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
            order.insert(it.key(), it.value());
        orders.replace(i, order);
        return true;
    }
    return false;
}

bool SandboxOrders::markPaid(SandboxState &state, const QString &orderId)
{
    // Every kind gets paid true and status Paid; the three kinds with steps also get their paid
    // step under their stage key.
    QJsonObject changes{{QStringLiteral("paid"), true}, {QStringLiteral("status"), Paid}};
    // Read before the update. An unknown order has an empty type, so it gets no step, and update
    // then returns false.
    const QString type = find(state, orderId).value(QLatin1String("type")).toString();
    static const QHash<QString, int> paidStage{
        {QStringLiteral("baoyang"), BaoyangPaid},
        {QStringLiteral("xiche"), XichePaid},
        {QStringLiteral("baoxian"), 5},   // paid: the user sends the document photos next
    };
    if (paidStage.contains(type))
        changes.insert(stageKey(type), paidStage.value(type));
    if (!update(state, orderId, changes))
        return false;
    // A paid VIP order makes the car it was placed for a member.
    if (type == QLatin1String("vip")) {
        const QJsonObject order = find(state, orderId);
        UserCars::makeMember(state, order.value(QLatin1String("phone")).toString(),
                             order.value(QLatin1String("car_id")).toString());
    }
    return true;
}

QString SandboxOrders::stageKey(const QString &type)
{
    // The key is the type plus "_status": "baoxian" gives "baoxian_status".
    if (type == QLatin1String("baoyang") || type == QLatin1String("xiche") || type == QLatin1String("baoxian"))
        return type + QStringLiteral("_status");
    return QString();
}

int SandboxOrders::stage(const QJsonObject &order)
{
    const QString type = order.value(QLatin1String("type")).toString();
    const QString key = stageKey(type);
    if (key.isEmpty())
        return 0;
    // A stored step overrides the status. It may be a number or numeric text ("6" gives 6); any
    // other value falls back to the status.
    const QJsonValue explicitStage = order.value(key);
    if (explicitStage.isDouble())
        return explicitStage.toInt();
    if (explicitStage.isString())
        return explicitStage.toString().toInt();

    const int status = order.value(QLatin1String("status")).toInt();
    // Maintenance maps Unpaid, Paid and Done to steps 1, 2 and 8; Cancelled and any other status
    // give 0.
    if (type == QLatin1String("baoyang"))
        return status == Unpaid ? BaoyangUnpaid : status == Paid ? BaoyangPaid : status == Done ? BaoyangDone : 0;
    // A wash in any status other than Unpaid or Cancelled, Done included, counts as paid.
    if (type == QLatin1String("xiche"))
        return status == Unpaid ? XicheUnpaid : status == Cancelled ? XicheCancelled : XichePaid;
    // Insurance: an unpaid order with a price has been quoted; paid orders wait for photos.
    if (status == Unpaid)
        return cents(order.value(QLatin1String("price")).toString()).value_or(0) > 0 ? 2 : 1;
    // Cancelled, and any status not handled above, gives 4.
    return status == Paid ? 5 : status == Done ? 8 : 4;
}

bool SandboxOrders::isFinished(const QJsonObject &order)
{
    const QString type = order.value(QLatin1String("type")).toString();
    const int status = order.value(QLatin1String("status")).toInt();
    // A maintenance order is finished at step 8, or once it is cancelled, whatever its step.
    if (type == QLatin1String("baoyang"))
        return stage(order) == BaoyangDone || status == Cancelled;
    // A wash is done once it is paid (or called off): nothing is left for the user to do.
    if (type == QLatin1String("xiche"))
        return stage(order) != XicheUnpaid;
    if (type == QLatin1String("baoxian"))
        return stage(order) == 8 || stage(order) == 4;   // the policy came, or the quote failed
    // Kinds without steps count as finished as soon as they leave Unpaid.
    return status != Unpaid;
}

void SandboxOrders::setPhotoDelay(int seconds)
{
    // A negative value is stored as 0.
    photoDelaySeconds = qMax(0, seconds);
}

int SandboxOrders::photoDelay()
{
    return photoDelaySeconds;
}

void SandboxOrders::uploadDuePhotos(SandboxState &state, const QString &phone)
{
    // One time for the whole pass, used both for the due check and for "photos_at".
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // ofUser returns copies, so the updates made inside the loop do not disturb the iteration.
    for (const QJsonObject &order : ofUser(state, phone, QStringLiteral("baoyang"))) {
        if (stage(order) != BaoyangPaid)
            continue;
        // "paid_at" is preferred, and "created" is the fallback when it is missing or unreadable.
        QDateTime paidAt = QDateTime::fromString(order.value(QLatin1String("paid_at")).toString(), Qt::ISODate);
        if (!paidAt.isValid())
            paidAt = QDateTime::fromString(order.value(QLatin1String("created")).toString(), Qt::ISODate);
        // An order is skipped while paid time plus delay is still ahead. If paid at 10:00:00 with
        // delay 20, it moves at 10:00:20 or later. When neither time can be read, it moves at
        // once.
        if (paidAt.isValid() && paidAt.addSecs(photoDelaySeconds) > now)
            continue;
        // Sets the photo step, the two fixed picture paths and the time of the upload.
        update(state, idOf(order),
               {{QStringLiteral("baoyang_status"), BaoyangPhotos},
                {QStringLiteral("licheng_pic"), QStringLiteral("/static/orders/licheng.svg")},
                {QStringLiteral("wuliao_pic"), QStringLiteral("/static/orders/wuliao.svg")},
                {QStringLiteral("photos_at"), now.toString(Qt::ISODate)}});
    }
}

std::optional<qint64> SandboxOrders::cents(const QString &text)
{
    // One to nine whole digits, then optionally a point and one or two decimals. There is no sign,
    // no thousands separator and no bare trailing point.
    static const QRegularExpression decimal(QStringLiteral("^(\\d{1,9})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = decimal.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Pads the fraction on the right: "12.5" gives 1250 cents, "12" gives 1200, "12.05" gives
    // 1205.
    const QString fraction = (match.captured(2) + QStringLiteral("00")).left(2);
    return match.captured(1).toLongLong() * 100 + fraction.toLongLong();
}

QString SandboxOrders::priceText(qint64 cents)
{
    // Whole units, then the remainder padded to two digits: 12805 gives "128.05", 100 gives
    // "1.00".
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}
