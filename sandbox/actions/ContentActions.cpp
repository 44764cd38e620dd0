// Requests of the content pages: the car-care tips page, the tip list by type, the franchise
// application and the mall page.

#include "ActionRegistry.h"
#include "SandboxServer.h"
#include "SandboxState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The tips page: the tip categories (the app asks but shows its own text).
SandboxReply getTips(const SandboxRequest &, SandboxState &)
{
    QJsonArray types;
    // Type numbers are the 1-based positions in this list, so the first category is type 1.
    const QStringList names{QStringLiteral("保养常识"), QStringLiteral("用车技巧"), QStringLiteral("安全驾驶")};
    for (int i = 0; i < names.size(); ++i)
        types.append(QJsonObject{{QStringLiteral("type"), i + 1}, {QStringLiteral("name"), names.at(i)}});
    return ok(types);
}

// The tips of one type, as a bare array of {"title", "neirong"}; an unknown type has none.
SandboxReply getTipList(const SandboxRequest &request, SandboxState &state)
{
    // The request's type string is used directly as a key of the tips seed object. An unknown or
    // missing type yields an empty array, sent as "[]".
    const QJsonArray tips = state.seed(QStringLiteral("tips")).toObject()
                                .value(request.param(QStringLiteral("type"))).toArray();
    return SandboxReply::raw(QJsonDocument(tips).toJson(QJsonDocument::Compact),
                             "application/json; charset=utf-8");
}

// A franchise application: printed on the console for the staff who would call back.
SandboxReply shopJiameng(const SandboxRequest &request, SandboxState &state)
{
    const QString name = request.param(QStringLiteral("name")).trimmed();
    const QString phone = request.param(QStringLiteral("phone"));
    const QString address = request.param(QStringLiteral("address")).trimmed();
    const QString hasShop = request.param(QStringLiteral("hasshop"));
    // Static, so the pattern is compiled once. The anchors let through exactly eleven digits that
    // begin with 1.
    static const QRegularExpression elevenDigits(QStringLiteral("^1[0-9]{10}$"));
    // hasshop must be exactly "0" or "1". Any missing field refuses the whole application with the
    // same message.
    if (name.isEmpty() || address.isEmpty() || !elevenDigits.match(phone).hasMatch()
        || (hasShop != QLatin1String("0") && hasShop != QLatin1String("1")))
        return fail(1, QStringLiteral("申请信息不完整"));

    // The reference into the table lets the count printed below include this application, so the
    // first one prints "#1".
    QJsonArray &applications = state.table(QStringLiteral("franchise_applications"));
    applications.append(QJsonObject{{QStringLiteral("name"), name},
                                    {QStringLiteral("phone"), phone},
                                    {QStringLiteral("address"), address},
                                    {QStringLiteral("hasshop"), hasShop}});
    // The single-argument arg fills %1 with the count first, and the four-argument arg then fills
    // %2 to %5 in one pass.
    SandboxServer::printLine(QStringLiteral("franchise application #%1: %2, %3, %4, %5")
                                 .arg(applications.size())
                                 .arg(name, phone, address,
                                      hasShop == QLatin1String("1") ? QStringLiteral("has a shop")
                                                                    : QStringLiteral("no shop yet")));
    return ok(QString(), QStringLiteral("提交成功"));
}

// The mall page: plain HTML listing the products of data/mall.json with their pictures.
SandboxReply mallPage(const SandboxRequest &request, SandboxState &state)
{
    // Product pictures and the banner are both served from this static folder on the sandbox
    // itself.
    const QString pictures = request.baseUrl + QStringLiteral("/static/mall/");
    QString items;
    for (const QJsonValue &value : state.seed(QStringLiteral("mall")).toArray()) {
        const QJsonObject product = value.toObject();
        // The file name is percent-encoded so spaces or non-ASCII names still form a valid URL
        // path, and name and price are HTML-escaped so markup in the seed shows as text.
        const QString picture = QString::fromLatin1(
            QUrl::toPercentEncoding(product.value(QLatin1String("picture")).toString()));
        items += QStringLiteral("<li><img src=\"%1%2\" alt=\"\"><p class=\"name\">%3</p>"
                                "<p class=\"price\">¥%4</p></li>\n")
                     .arg(pictures, picture, product.value(QLatin1String("name")).toString().toHtmlEscaped(),
                          product.value(QLatin1String("price")).toString().toHtmlEscaped());
    }
    // %1 prefixes the banner's path and %2 takes the list items. A seed with no products still
    // gives a page with an empty list.
    const QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
        "<title>岚舟商城</title><style>"
        "body{margin:0;font-family:'WenQuanYi Micro Hei',sans-serif;background:#fff;color:#222}"
        ".banner{display:block;width:100%;height:auto}"
        "h2{font-size:16px;margin:14px 12px 8px}"
        "ul{list-style:none;margin:0;padding:0 6px;display:flex;flex-wrap:wrap}"
        "li{width:50%;box-sizing:border-box;padding:6px}"
        "li img{width:100%;height:auto;border-radius:6px;display:block}"
        ".name{font-size:14px;margin:6px 0 2px}.price{font-size:15px;color:#e0542c;margin:0}"
        "</style></head><body>\n"
        "<img class=\"banner\" src=\"%1banner.svg\" alt=\"岚舟商城\">\n<h2>热卖商品</h2>\n<ul>\n%2</ul>\n"
        "</body></html>\n")
                             .arg(pictures, items);
    // The page is sent as raw UTF-8 HTML, not inside the JSON envelope.
    return SandboxReply::raw(html.toUtf8(), "text/html; charset=utf-8");
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("tips.getTips"), getTips);
    registry.add(QStringLiteral("tips.getTipList"), getTipList);
    registry.add(QStringLiteral("shop_jiameng"), shopJiameng);
    registry.add(QStringLiteral("Weixin/shop/index"), mallPage);
});

} // namespace
