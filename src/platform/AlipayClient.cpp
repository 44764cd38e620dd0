/*
 * Takes an Alipay order string through a PaymentCashier. payOrder parses the string and refuses
 * the order when a required field is missing or a configured public key rejects its signature;
 * otherwise it waits for the pay tap. The tap posts a "trade_status_sync" notice to the order's
 * notify_url. An acknowledged post completes with resultStatus "9000" and finishes the cashier; a
 * cancel completes with "6001". Each payOrder replaces the scheme, cashier and completion and adds
 * to the order list; reset clears them all.
 */
#include "AlipayClient.h"

#include "Configuration.h"
#include "RsaKey.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <QUuid>

namespace {
const QString SignField = QStringLiteral("&sign=\"");

QString valueOf(const QList<QPair<QString, QString>> &fields, const QString &name)
{
    // The first field of that name wins. An absent name gives an empty string, which the callers
    // treat as missing.
    for (const auto &field : fields)
        if (field.first == name)
            return field.second;
    return QString();
}

QString signedPart(const QString &finalString)
{
    const int at = finalString.lastIndexOf(SignField);
    // For a="1"&sign="xyz" this gives a="1"; a string without the marker counts as wholly signed.
    return at < 0 ? finalString : finalString.left(at);
}

RsaKey configuredPublicKey(bool *configured)
{
    const QString path = Configuration::shared().filePath(AlipayClient::PublicKeySetting);
    *configured = !path.isEmpty();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return RsaKey();
    return RsaKey::fromPublicPem(file.readAll());
}
} // namespace

AlipayClient &AlipayClient::shared()
{
    static AlipayClient client;
    return client;
}

QList<QPair<QString, QString>> AlipayClient::fields(const QString &orderString)
{
    QList<QPair<QString, QString>> fields;
    int at = 0;
    // Reads key="value" pairs joined by "&". For a="1"&b="2", the first pass finds the '="' at 1
    // and the closing quote at 4, giving ("a","1"), then moves to 5 and skips the "&" to 6.
    // Parsing stops at the first pair with no '="' or no closing quote, and keeps the pairs found
    // before it.
    while (at < orderString.size()) {
        const int equals = orderString.indexOf(QLatin1String("=\""), at);
        if (equals < 0)
            break;
        const int close = orderString.indexOf(QLatin1Char('"'), equals + 2);
        if (close < 0)
            break;
        fields.append({orderString.mid(at, equals - at), orderString.mid(equals + 2, close - equals - 2)});
        at = close + 1;
        if (at < orderString.size() && orderString.at(at) == QLatin1Char('&'))
            ++at;
    }
    return fields;
}

bool AlipayClient::verifySignature(const QString &finalString, const RsaKey &publicKey)
{
    const QString sign = valueOf(fields(finalString), QStringLiteral("sign"));
    // The value is percent-decoded, then read as strict base64, so a malformed value gives an
    // empty signature and verification fails.
    const QByteArray signature = QByteArray::fromBase64(QByteArray::fromPercentEncoding(sign.toLatin1()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return !signature.isEmpty() && publicKey.verify(signedPart(finalString).toUtf8(), signature);
}

void AlipayClient::payOrder(const QString &orderString, const QString &fromScheme, Completion completion)
{
    m_orders.append(orderString);
    m_scheme = fromScheme;
    if (m_cashier)
        m_cashier->finish();
    m_completion = std::move(completion);

    const auto orderFields = fields(orderString);
    const QString amount = valueOf(orderFields, QStringLiteral("total_fee"));
    auto *cashier = new PaymentCashier(QStringLiteral("支付宝"), valueOf(orderFields, QStringLiteral("subject")), amount);
    m_cashier = cashier;
    // A cancel also goes through finishWith, so the completion runs at most once however the
    // cashier ends.
    connect(cashier, &PaymentCashier::cancelled, this, [this] { finishWith(QStringLiteral("6001")); });

    bool keyConfigured = false;
    const RsaKey publicKey = configuredPublicKey(&keyConfigured);
    // When no key path is configured, no signature check is made. A refused order never gets a
    // payTapped handler, so a pay tap on it reaches nothing here.
    if (valueOf(orderFields, QStringLiteral("out_trade_no")).isEmpty() || amount.isEmpty()
        || valueOf(orderFields, QStringLiteral("notify_url")).isEmpty())
        cashier->refuse(QStringLiteral("订单信息不完整，无法付款"));
    else if (keyConfigured && (publicKey.isNull() || !verifySignature(orderString, publicKey)))
        cashier->refuse(QStringLiteral("订单签名无效，无法付款"));
    else
        connect(cashier, &PaymentCashier::payTapped, this,
                [this, orderString, orderFields] { notifyPaid(orderString, orderFields); });
    cashier->open();
}

void AlipayClient::notifyPaid(const QString &orderString, const QList<QPair<QString, QString>> &orderFields)
{
    // The cashier may be gone by the time of the tap or of the reply, so it is held by a QPointer
    // and checked again in the callback.
    QPointer<PaymentCashier> cashier = m_cashier;
    if (!cashier)
        return;
    cashier->setBusy(true);
    cashier->showMessage(QString());
    const QString sign = valueOf(orderFields, QStringLiteral("sign"));
    // 17 digits of UTC time to the millisecond, then one to five digits from a fresh UUID's first
    // field modulo 100000.
    const QString tradeNo = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"))
                            + QString::number(QUuid::createUuid().data1 % 100000);
    ProviderNotify::Fields notice{
        {QStringLiteral("notify_time"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("notify_type"), QStringLiteral("trade_status_sync")},
        {QStringLiteral("notify_id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("trade_no"), tradeNo},
        {QStringLiteral("trade_status"), QStringLiteral("TRADE_SUCCESS")},
    };
    for (const char *key : {"partner", "seller_id", "out_trade_no", "subject", "body", "total_fee"})
        notice.append({QLatin1String(key), valueOf(orderFields, QLatin1String(key))});
    notice.append({QStringLiteral("order_string"), signedPart(orderString)});
    notice.append({QStringLiteral("order_sign"),
                   QString::fromLatin1(QByteArray::fromPercentEncoding(sign.toLatin1()))});
    notice.append({QStringLiteral("sign_type"), valueOf(orderFields, QStringLiteral("sign_type"))});

    ProviderNotify::post(valueOf(orderFields, QStringLiteral("notify_url")), notice, cashier,
                         [this, cashier](bool acknowledged) {
                             if (!cashier)
                                 return;
                             // An unacknowledged post keeps the completion pending; the cashier is
                             // told of the failure instead of being finished.
                             if (!acknowledged) {
                                 cashier->paymentFailed();
                                 return;
                             }
                             finishWith(QStringLiteral("9000"));
                             cashier->finish();
                         });
}

void AlipayClient::finishWith(const QString &status)
{
    // The completion is moved out and cleared before it is called, so a second finishWith finds
    // nothing to run.
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    if (completion)
        completion({{QStringLiteral("resultStatus"), status}});
}

void AlipayClient::reset()
{
    // The cashier is deleted outright, and the completion is dropped without being called.
    if (m_cashier)
        delete m_cashier.data();
    m_orders.clear();
    m_scheme.clear();
    m_completion = nullptr;
}
