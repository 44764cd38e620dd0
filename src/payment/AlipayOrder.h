#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// The Alipay mobile payment order ("mobile.securitypay.pay") written from the payment data of
// "pay_info": twelve fields in a fixed order, each `name="value"`, joined by "&", then the
// signature and its type appended as two more fields.
class AlipayOrder
{
public:
    enum class Problem {
        None,
        Incomplete,   // no trade number, amount or notify address
        BadAmount,    // total_fee is no price: not above 0, or more than two decimals
        Quote,        // a value holds a double quote, which would end its field early
    };

    // The fixed fields' values.
    static inline const QString Service = QStringLiteral("mobile.securitypay.pay");
    static inline const QString PaymentType = QStringLiteral("1");
    static inline const QString InputCharset = QStringLiteral("utf-8");
    static inline const QString TimeLimit = QStringLiteral("30m");
    static inline const QString SignType = QStringLiteral("RSA");

    // The order string for the payment data object (the reply's "data"."pay_info"). Fields
    // absent from the data are left out; the first field written has no "&". total_fee is
    // written with two decimals from the amount's own digits. Payment data without a trade
    // number, amount or notify address, with an amount that is no price (Money::priceCents)
    // or with a value holding a double quote, gives an empty string and the reason in
    // `problem`.
    static QString orderString(const QJsonValue &payInfo, const QString &showUrl, Problem *problem = nullptr);

    // The signature as it stands in the final string: standard Base64 of the signature bytes
    // (no line breaks), percent-escaped so that "+", "/" and "=" become "%2B", "%2F", "%3D".
    static QString escapedSignature(const QByteArray &signature);
    // `order`&sign="`escapedSignature`"&sign_type="RSA".
    static QString finalString(const QString &order, const QString &escapedSignature);
};
