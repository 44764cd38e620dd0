/*
 * Words the three lines of a voucher row from three record shapes. Only the list record's row adds
 * the voucher's name after the plate and keeps an empty object. The other two rows show the plate
 * alone and keep the whole JSON object they were read from.
 */
#include "VoucherRow.h"

#include "shell/Json.h"

namespace {
QString priceOf(const QString &amount)
{
    // "50" becomes "¥50"; an empty amount leaves just "¥".
    return QStringLiteral("¥%1").arg(amount);
}

QString validUntil(const QString &day)
{
    return QStringLiteral("%1前有效").arg(day);
}
} // namespace

VoucherRow VoucherRow::fromRecord(const TokeitModel &record)
{
    // Worked example: car_no "A12345" with djq_name "保养券" gives "A12345(保养券)".
    return {priceOf(record.djq_price), QStringLiteral("%1(%2)").arg(record.car_no, record.djq_name),
            validUntil(record.djq_youxiaoqi_str), QJsonObject()};
}

VoucherRow VoucherRow::fromBookingVoucher(const QJsonValue &voucher)
{
    return {priceOf(Json::text(voucher, QStringLiteral("djq_price"))), Json::text(voucher, QStringLiteral("car_no")),
            validUntil(Json::text(voucher, QStringLiteral("djq_youxiaoqi_str"))), Json::object(voucher)};
}

VoucherRow VoucherRow::fromSecondServer(const QJsonValue &voucher)
{
    return {priceOf(Json::text(voucher, QStringLiteral("djq_price"))), Json::text(voucher, QStringLiteral("car_no")),
            validUntil(Json::text(voucher, QStringLiteral("expired_time"))), Json::object(voucher)};
}

QString VoucherRow::spoken() const
{
    // The three lines are joined with full-width commas in the order price, car, validity.
    return QStringLiteral("%1，%2，%3").arg(price, carNo, time);
}
