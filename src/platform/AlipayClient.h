#pragma once

#include "PaymentCashier.h"
#include "ProviderNotify.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class RsaKey;

// The Alipay payment client. It takes a signed order string and the application's URL
// scheme and opens the cashier (PaymentCashier) with the order's subject and amount.
//
// When the settings name an Alipay public key ("alipay/publicKey", a PEM file), the order's
// signature is checked against it and a string that does not verify is refused. On
// "确认付款" the client tells the order's notify_url about the payment as the provider does
// (ProviderNotify): the trade fields, the trade status "TRADE_SUCCESS", and the signed order
// with its signature, so that the server can check them. The application learns the result
// from its server, after the return to the foreground.
class AlipayClient : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const QVariantMap &result)>;

    static AlipayClient &shared();

    void payOrder(const QString &orderString, const QString &fromScheme, Completion completion);

    // The order strings handed over so far and the scheme of the last one.
    QStringList orders() const { return m_orders; }
    QString scheme() const { return m_scheme; }
    PaymentCashier *cashier() const { return m_cashier; }
    void reset();

    // The fields of an order string, `name="value"` joined by "&", in order.
    static QList<QPair<QString, QString>> fields(const QString &orderString);
    // Whether the sign field of a final string is the key's signature of the order before it.
    static bool verifySignature(const QString &finalString, const RsaKey &publicKey);

    static inline const QString PublicKeySetting = QStringLiteral("alipay/publicKey");

private:
    void notifyPaid(const QString &orderString, const QList<QPair<QString, QString>> &fields);
    void finishWith(const QString &status);

    QStringList m_orders;
    QString m_scheme;
    QPointer<PaymentCashier> m_cashier;
    Completion m_completion;
};
