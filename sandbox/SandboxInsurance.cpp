/*
 * Quotes an insurance order that is waiting for one, from the cover flags in its form. Each cover
 * in Tariffs whose flag is "1" adds a quote line; its yearly price rises by 15 percent when its
 * waiver flag is also "1". The lines and their sum are written back to the order with status 2, or
 * only status 4 when no cover is flagged. A process-wide quote delay in seconds is kept alongside
 * for callers to set and read.
 */
#include "SandboxInsurance.h"

#include "SandboxOrders.h"
#include "SandboxState.h"

#include <QJsonArray>

namespace {

// Seconds, 5 until setQuoteDelay changes it; setQuoteDelay clamps negative values to 0.
int g_quoteDelay = 5;

// The desk's yearly prices in cents, by cover flag; the waiver adds 15 percent.
struct Tariff
{
    const char *cover;
    const char *name;
    const char *amountKey;
    const char *waiverKey;
    qint64 cents;
};
const Tariff Tariffs[] = {
    {"xian_jqx", "交强险+车船税", nullptr, nullptr, 125000},
    {"xian_dszzrx", "第三者责任险", "xian_dszzrx_price", "xian_dszzrx_pei", 98000},
    {"xian_clssx", "车辆损失险", nullptr, "xian_clssx_pei", 186000},
    {"xian_qcdqx", "全车盗抢险", nullptr, "xian_qcdqx_pei", 52000},
    {"xian_sjzwzrx", "司机座位责任险", "xian_sjzwzrx_price", nullptr, 4200},
    {"xian_ckzwzrx", "乘客座位责任险", "xian_ckzwzrx_price", "xian_ckzwzrx_pei", 10800},
    {"xian_blddpsx", "玻璃单独破碎险", "xian_blddpsx_chandi", nullptr, 24500},
    {"xian_ssx", "涉水险", nullptr, "xian_ssx_pei", 9300},
    {"xian_cshhx", "车身划痕险", "xian_cshhx_price", "xian_cshhx_pei", 40000},
    {"xian_zrssx", "自燃损失险", nullptr, nullptr, 18000},
};

bool flagged(const QJsonObject &form, const char *key)
{
    // A null key (a tariff without an amount or waiver field) is never flagged, and only the
    // string "1" counts, not the number 1.
    return key && form.value(QLatin1String(key)).toString() == QLatin1String("1");
}

} // namespace

void SandboxInsurance::setQuoteDelay(int seconds)
{
    g_quoteDelay = qMax(0, seconds);
}

int SandboxInsurance::quoteDelay()
{
    return g_quoteDelay;
}

bool SandboxInsurance::quote(SandboxState &state, const QString &orderId)
{
    const QJsonObject order = SandboxOrders::find(state, orderId);
    // Any other order type or status leaves the order untouched and returns false.
    if (order.value(QLatin1String("type")).toString() != QLatin1String("baoxian")
        || order.value(QLatin1String("baoxian_status")).toInt() != 1)
        return false;
    const QJsonObject form = order.value(QLatin1String("form")).toObject();
    QJsonArray quotes;
    qint64 total = 0;
    for (const Tariff &tariff : Tariffs) {
        if (!flagged(form, tariff.cover))
            continue;
        const bool waiver = flagged(form, tariff.waiverKey);
        // Integer arithmetic truncates: 98000 cents with the waiver becomes 98000 * 115 / 100 =
        // 112700.
        const qint64 cents = waiver ? tariff.cents * 115 / 100 : tariff.cents;
        const QString amount = tariff.amountKey ? form.value(QLatin1String(tariff.amountKey)).toString() : QString();
        total += cents;
        quotes.append(QJsonObject{{QStringLiteral("name"), QString::fromUtf8(tariff.name)},
                                  {QStringLiteral("price"), amount == QLatin1String("0") ? QString() : amount},
                                  {QStringLiteral("baojia"), SandboxOrders::priceText(cents)},
                                  {QStringLiteral("mianpei"), waiver ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    // Status 4 records a quoted order with no cover chosen, and nothing else is written.
    if (quotes.isEmpty()) {
        SandboxOrders::update(state, orderId, {{QStringLiteral("baoxian_status"), 4}});
        return true;
    }
    const QString price = SandboxOrders::priceText(total);
    SandboxOrders::update(state, orderId,
                          {{QStringLiteral("baoxian_status"), 2},
                           {QStringLiteral("baoxian_list"), quotes},
                           {QStringLiteral("shifu_price"), price},
                           {QStringLiteral("price"), price}});
    return true;
}

