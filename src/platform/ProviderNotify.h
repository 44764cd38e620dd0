#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

// How a payment provider tells the merchant's server about a payment: a form POST
// (application/x-www-form-urlencoded, UTF-8) of the trade fields to the server's address. The
// server acknowledges with the text "success".
class ProviderNotify
{
public:
    using Fields = QList<QPair<QString, QString>>;
    using Done = std::function<void(bool acknowledged)>;

    // `done` runs unless `context` is gone by then.
    static void post(const QString &url, const Fields &fields, QObject *context, Done done);
    static QByteArray encode(const Fields &fields);
};
