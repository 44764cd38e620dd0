#include "SandboxOrders.h"

#include "SandboxState.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

namespace {
const QString Orders = QStringLiteral("orders");
constexpr qint64 FirstOrderId = 100001;

QString idOf(const QJsonValue &order)
{
    return order.toObject().value(QLatin1String("order_id")).toString();
}
} // namespace

QJsonObject SandboxOrders::create(SandboxState &state, const SandboxUser &user, const QString &type,
                                  const QString &shopId, qint64 priceCents, const QJsonObject &fields)
{
    QJsonArray &orders = state.table(Orders);
    qint64 next = FirstOrderId;
    for (const QJsonValue &order : std::as_const(orders))
        next = qMax(next, idOf(order).toLongLong() + 1);

    QJsonObject record = fields;
    record.insert(QStringLiteral("order_id"), QString::number(next));
    record.insert(QStringLiteral("phone"), user.phone);
    record.insert(QStringLiteral("type"), type);
    record.insert(QStringLiteral("shop_id"), shopId);
    record.insert(QStringLiteral("price"), priceText(priceCents));
    record.insert(QStringLiteral("status"), Unpaid);
    record.insert(QStringLiteral("paid"), false);
    record.insert(QStringLiteral("created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    orders.append(record);
    return record;
}

QJsonObject SandboxOrders::find(SandboxState &state, const QString &orderId)
{
    for (const QJsonValue &order : state.table(Orders))
        if (!orderId.isEmpty() && idOf(order) == orderId)
            return order.toObject();
    return {};
}

QList<QJsonObject> SandboxOrders::ofUser(SandboxState &state, const QString &phone, const QString &type)
{
    QList<QJsonObject> result;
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
        if (orderId.isEmpty() || idOf(orders.at(i)) != orderId)
            continue;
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
    return update(state, orderId, {{QStringLiteral("paid"), true}, {QStringLiteral("status"), Paid}});
}

std::optional<qint64> SandboxOrders::cents(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^(\\d{1,9})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = decimal.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString fraction = (match.captured(2) + QStringLiteral("00")).left(2);
    return match.captured(1).toLongLong() * 100 + fraction.toLongLong();
}

QString SandboxOrders::priceText(qint64 cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}
