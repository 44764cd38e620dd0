/*
 * Lenient readers that turn whatever type a JSON value has into text, an integer, a double, an
 * object or an array. Anything they cannot take becomes an empty or zero value rather than an
 * error. The keyed overloads go through value(), which gives undefined for a non-object. A missing
 * key and a parent that is not an object therefore read the same.
 */
#include "Json.h"

#include <QVariant>
#include <cmath>

QString Json::numberText(const QJsonValue &number)
{
    const QVariant variant = number.toVariant();
    // A number held as an integer prints from that integer, so large ids do not pass through
    // double rounding.
    if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int)
        return QString::number(variant.toLongLong());
    const double d = number.toDouble();
    // NaN and infinity give empty text.
    if (!std::isfinite(d))
        return QString();
    // A whole double such as 3.0 gives "3". The 9e18 bound keeps the qint64 cast within range.
    // 1e20 fails the bound and falls through to the fixed format as "100000000000000000000".
    if (d == std::trunc(d) && std::fabs(d) < 9.0e18)
        return QString::number(qint64(d));
    // Gives the shortest text that reads back to the same double, e.g. 0.1 becomes "0.1".
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

QString Json::text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString();
    }
}

qint64 Json::integer(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int)
            return variant.toLongLong();
        const double d = value.toDouble();
        // A fraction is cut toward zero, so 3.7 gives 3 and -3.7 gives -3. Non-finite or
        // out-of-range values give 0.
        return std::isfinite(d) && std::fabs(d) < 9.0e18 ? qint64(d) : 0;
    }
    case QJsonValue::String: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        // With " 42 ", trimming lets it parse as 42. "4.5" fails here, then parses as a double and
        // gives 4.
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double d = text.toDouble(&ok);
        return ok && std::isfinite(d) && std::fabs(d) < 9.0e18 ? qint64(d) : 0;
    }
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

double Json::number(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString())
        return value.toString().trimmed().toDouble();
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    return 0;
}

QJsonObject Json::object(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QJsonArray Json::array(const QJsonValue &value)
{
    return value.isArray() ? value.toArray() : QJsonArray();
}

QJsonValue Json::value(const QJsonValue &object, const QString &key)
{
    return object.isObject() ? object.toObject().value(key) : QJsonValue(QJsonValue::Undefined);
}

QString Json::text(const QJsonValue &object, const QString &key) { return text(value(object, key)); }
qint64 Json::integer(const QJsonValue &object, const QString &key) { return integer(value(object, key)); }
QJsonObject Json::object(const QJsonValue &object, const QString &key) { return Json::object(value(object, key)); }
QJsonArray Json::array(const QJsonValue &object, const QString &key) { return array(value(object, key)); }

bool Json::has(const QJsonValue &object, const QString &key)
{
    const QJsonValue v = value(object, key);
    // An explicit JSON null counts as absent.
    return !v.isUndefined() && !v.isNull();
}
