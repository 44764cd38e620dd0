#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class SandboxState;
struct SandboxRequest;

// The partner shops of the sample world: the home page's shops (data/home.json) and the
// further shops of the service lists (data/shops.json), each with its city, area and the
// services it offers ("is_baoyang", "is_weixiu", "is_xiche", "is_weiqi", "is_nianshen" = "1").
// Also the areas (districts) of each city, and the distance of a shop from a position.
class ShopCatalogue
{
public:
    static QJsonArray shops(SandboxState &state);
    // The shop with this id, or an empty object.
    static QJsonObject find(SandboxState &state, const QString &shopId);
    // The areas of a city as the lists' filter menu gets them: [{"id", "county_name"}].
    static QJsonArray areas(SandboxState &state, const QString &cityId);

    // The position the request sends as "lat" and "lon", when it sends both as numbers.
    static bool position(const SandboxRequest &request, double *lat, double *lon);
    static double distanceKm(const QJsonObject &shop, double lat, double lon);
    // "850m" under a kilometre, else "3.2km".
    static QString distanceText(double km);
    // The oil-change packages of a maintenance shop (data/packages.json; every maintenance shop
    // offers them all): [{"jiyou_id", "jiyou_name", "jiyou_price"}], and one of them by id
    // (an empty object when there is none).
    static QJsonArray packages(SandboxState &state);
    static QJsonObject package(SandboxState &state, const QString &jiyouId);
    // The wash items of a washing shop (data/wash_items.json): [{"xc_id", "xiche_name",
    // "xiche_price"}], and one of them by id.
    static QJsonArray washItems(SandboxState &state);
    static QJsonObject washItem(SandboxState &state, const QString &xcId);
    // Whether the shop offers the service ("baoyang", "xiche", "weiqi", "weixiu", "nianshen").
    static bool offers(const QJsonObject &shop, const QString &service);

    // The shop's logo file as a URL on the sandbox itself.
    static QString logoUrl(const SandboxRequest &request, const QJsonObject &shop);
};
