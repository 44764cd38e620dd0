#include "AlipayOrder.h"

#include "shell/Json.h"
#include "shell/Money.h"

#include <QJsonObject>
#include <QUrl>

namespace {

// A value of the payment data: text or a number in its decimal form; other JSON types (null,
// objects, arrays) count as absent.
bool readOrderField(const QJsonObject &data, const char *key, QString *value)
{
    const QJsonValue json = data.value(QLatin1String(key));
    if (!json.isString() && !json.isDouble() && !json.isBool())
        return false;
    *value = Json::text(json);
    return true;
}

} // namespace

QString AlipayOrder::orderString(const QJsonValue &payInfo, const QString &showUrl, Problem *problem)
{
    const QJsonObject data = payInfo.toObject();
    auto fail = [problem](Problem reason) {
        if (problem)
            *problem = reason;
        return QString();
    };

    struct Field
    {
        const char *name;
        QString value;
        bool present;
    };
    QList<Field> fields;
    for (const char *key : {"partner", "seller_id", "out_trade_no", "subject", "body", "total_fee", "notify_url"}) {
        Field field{key, QString(), false};
        field.present = readOrderField(data, key, &field.value);
        fields.append(field);
    }
    Field &tradeNo = fields[2];
    Field &totalFee = fields[5];
    Field &notifyUrl = fields[6];
    if (!tradeNo.present || tradeNo.value.isEmpty() || !totalFee.present || !notifyUrl.present
        || notifyUrl.value.isEmpty())
        return fail(Problem::Incomplete);
    // Only a price is paid: an amount the server sent that is none (true, 0, a third decimal)
    // is refused, never rounded into one that would be signed and paid.
    const std::optional<qint64> cents = Money::priceCents(data.value(QLatin1String("total_fee")));
    if (!cents)
        return fail(Problem::BadAmount);
    totalFee.value = Money::text(*cents);

    fields.append({"service", Service, true});
    fields.append({"payment_type", PaymentType, true});
    fields.append({"_input_charset", InputCharset, true});
    fields.append({"it_b_pay", TimeLimit, true});
    fields.append({"show_url", showUrl, true});

    QString order;
    for (const Field &field : fields) {
        if (!field.present)
            continue;
        if (field.value.contains(QLatin1Char('"')))
            return fail(Problem::Quote);
        if (!order.isEmpty())
            order += QLatin1Char('&');
        order += QLatin1String(field.name) + QLatin1String("=\"") + field.value + QLatin1Char('"');
    }
    if (problem)
        *problem = Problem::None;
    return order;
}

QString AlipayOrder::escapedSignature(const QByteArray &signature)
{
    // Everything but letters, digits and "-._~" is escaped: of the Base64 alphabet that is
    // "+", "/" and the "=" padding, and the characters "!*'();:@&=+$,/?%#[]" are all among them.
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(signature.toBase64())));
}

QString AlipayOrder::finalString(const QString &order, const QString &escapedSignature)
{
    return order + QLatin1String("&sign=\"") + escapedSignature + QLatin1String("\"&sign_type=\"") + SignType
           + QLatin1Char('"');
}
