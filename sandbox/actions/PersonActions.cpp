// The person centre and the VIP pages: "user_info", the four counters of the person centre,
// worked out from what the user has now (balance, unused vouchers, cars, favourites), so
// they follow what the user did during the run; and "get_vip_pic", the VIP page's picture.
// The VIP itself comes with the payment of a VIP order (SandboxOrders::markPaid).

#include "ActionRegistry.h"
#include "SandboxState.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>

namespace {

QString text(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toDouble(), 'f', 2) : value.toString();
}

int countOf(SandboxState &state, const QString &table, const SandboxUser &user,
            const std::function<bool(const QJsonObject &)> &counts = nullptr)
{
    int count = 0;
    for (const QJsonValue &value : state.table(table)) {
        const QJsonObject record = value.toObject();
        if (record.value(QLatin1String("phone")).toString() == user.phone && (!counts || counts(record)))
            ++count;
    }
    return count;
}

SandboxReply userInfo(const SandboxRequest &request, SandboxState &state)
{
    const SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const QString balance = text(user->extra.value(QLatin1String("balance")));
    const int vouchers = countOf(state, QStringLiteral("vouchers"), *user, [](const QJsonObject &voucher) {
        return voucher.value(QLatin1String("is_used")).toVariant().toString() != QLatin1String("1");
    });
    // Numbers go out as text, as the server writes them.
    return QJsonObject{
        {QStringLiteral("pk"), balance.isEmpty() ? QStringLiteral("0.00") : balance},
        {QStringLiteral("count_djq"), QString::number(vouchers)},
        {QStringLiteral("count_user_car"), QString::number(countOf(state, QStringLiteral("cars"), *user))},
        {QStringLiteral("count_shop_fav"), QString::number(countOf(state, QStringLiteral("favourites"), *user))},
    };
}

SandboxReply getVipPic(const SandboxRequest &request, SandboxState &)
{
    return QJsonObject{{QStringLiteral("pic_path"), request.baseUrl + QStringLiteral("/static/vip/vip_poster.svg")}};
}

} // namespace

static ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("user_info"), userInfo);
    registry.add(QStringLiteral("get_vip_pic"), getVipPic);
});
