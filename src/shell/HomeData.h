#pragma once

#include "HttpRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The home data ("index_data"): the nearby shops, the banner pictures, the user's phone and
// car, and whether the server still knows the login token. The home page asks for them to
// show them; a car gate asks for them when the car on record may have changed since they were
// last asked (after a login), so that it decides on what the server knows.
struct HomeData
{
    // The position asked for before the phone's position is known.
    static inline const QString DefaultLongitude = QStringLiteral("116.289711");
    static inline const QString DefaultLatitude = QStringLiteral("39.827002");

    bool tokenRejected = false;   // "code" not 0: the session ends, the rest still counts
    QJsonArray shops;             // "fujin_shop_list", as the server sent it
    QString phone;                // "user"
    QStringList banners;          // the "hdp_img" of each "hdp_list" entry
    QJsonObject car;              // "car_info"

    bool hasCar() const;

    static HomeData read(const QJsonObject &reply);

    // What every reply tells the session: a token the server no longer knows ends it (forced
    // logout), and the user's phone and whether a car is on record become the reply's.
    void applyToSession() const;

    // Posts "index_data" with the session's token and the given position (the default position
    // when either half is empty). A reply reaches onReply only while that token is still the
    // one in use: the data of another session (asked before a login or a logout) would
    // overwrite the present one's phone, car and login.
    static void request(QWidget *bkView, const QString &latitude, const QString &longitude,
                        HttpRequest::Success onReply, HttpRequest::Failure onFailure, QObject *context = nullptr);
};
