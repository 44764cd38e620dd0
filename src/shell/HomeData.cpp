/*
 * Reads an "index_data" reply into a HomeData value and carries it into the shared IsLogin
 * session. request() is the network side and read() the parsing side; callers pass read()'s result
 * to applyToSession(). Every field is read through Json's lenient readers, so a missing or wrongly
 * typed member leaves its field empty instead of failing.
 */
#include "HomeData.h"

#include "ApiReply.h"
#include "IsLogin.h"
#include "Json.h"
#include "MainApi.h"
#include "Session.h"

bool HomeData::hasCar() const
{
    // A car_info that is missing or not an object reads as empty, and a "car_no" that is null
    // counts as no car.
    return Json::has(car, QStringLiteral("car_no"));
}

HomeData HomeData::read(const QJsonObject &reply)
{
    const ApiReply envelope(reply);
    const QJsonValue data = envelope.data();
    HomeData home;
    // Any non-zero code sets the flag, including a missing code if ApiReply reads that as
    // non-zero.
    home.tokenRejected = envelope.code() != 0;
    home.shops = Json::array(data, QStringLiteral("fujin_shop_list"));
    home.phone = Json::text(data, QStringLiteral("user"));
    // Entries that are not objects are skipped. An object without "hdp_img" still appends an empty
    // string.
    for (const QJsonValue &entry : Json::array(data, QStringLiteral("hdp_list")))
        if (entry.isObject())
            home.banners.append(Json::text(entry, QStringLiteral("hdp_img")));
    home.car = Json::object(data, QStringLiteral("car_info"));
    return home;
}

void HomeData::applyToSession() const
{
    // The phone and car flag are written after the forced logout, so the session holds this
    // reply's values either way.
    if (tokenRejected)
        Session::forceLogout();
    IsLogin *session = IsLogin::sharedManager();
    session->phone = phone;
    session->isCar = hasCar();
}

void HomeData::request(QWidget *bkView, const QString &latitude, const QString &longitude,
                       HttpRequest::Success onReply, HttpRequest::Failure onFailure, QObject *context)
{
    const bool positionKnown = !latitude.isEmpty() && !longitude.isEmpty();
    // The token is taken when the request is sent and compared again when the reply comes back.
    const QString token = IsLogin::sharedManager()->username;
    HttpRequest::post(
        MainApi::url(QStringLiteral("index_data")), bkView,
        {{QStringLiteral("token"), token},
         {QStringLiteral("lat"), positionKnown ? latitude : DefaultLatitude},
         {QStringLiteral("lon"), positionKnown ? longitude : DefaultLongitude}},
        [token, onReply = std::move(onReply)](const QJsonValue &reply) {
            // Only the success path is filtered; onFailure still runs for a stale token.
            if (IsLogin::sharedManager()->username == token && onReply)
                onReply(reply);
        },
        std::move(onFailure), context);
}
