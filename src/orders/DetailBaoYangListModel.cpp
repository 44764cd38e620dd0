/*
 * Turns the merged fields of "get_user_orders_info" replies into the detail's model, and derives
 * the numeric step, the photo list and the bar button from it. fieldsOf flattens one reply's data.
 * The screen merges that into its running fields, and fromFields copies fifteen keys out of them.
 * status and buttonFor then decide what the bar offers.
 */
#include "DetailBaoYangListModel.h"

#include "OrderFields.h"
#include "shell/Json.h"

int DetailBaoYangListModel::status() const
{
    // The step is kept as the reply's text and turned into an int each time it is asked for.
    return int(Json::integer(QJsonValue(baoyang_status)));
}

QStringList DetailBaoYangListModel::photoUrls() const
{
    QStringList urls;
    // The first photo comes before the second. A blank or whitespace-only address is skipped, so
    // an order with only the second photo gives a one-element list.
    for (const QString &url : {licheng_pic, wuliao_pic})
        if (!url.trimmed().isEmpty())
            urls.append(url);
    return urls;
}

DetailBaoYangListModel::Button DetailBaoYangListModel::buttonFor(int status)
{
    switch (status) {
    case Unpaid:
        return {QStringLiteral("立即支付"), true};
    case 2:
    case 3:
    case 4:
        // These steps get titles made only of spaces. reloadButton treats a title that trims to
        // empty as no button and hides it.
        return {QStringLiteral("  "), false};
    case 5:
        return {QStringLiteral(" "), false};
    case Photos:
        return {QStringLiteral("确认照片"), true};
    case ToComment:
        return {QStringLiteral("评论"), true};
    case Done:
        return {QStringLiteral("已完成"), false};
    default:
        // known false tells reloadButton to keep its previous title.
        return {QString(), false, false};
    }
}

QJsonObject DetailBaoYangListModel::fieldsOf(const QJsonValue &data)
{
    return OrderFields::merged(data, {QStringLiteral("car_info"), QStringLiteral("djq_info"), QStringLiteral("jiyou_info"),
                                      QStringLiteral("order_goods_baoyang_info"), QStringLiteral("shop_info")});
}

DetailBaoYangListModel DetailBaoYangListModel::fromFields(const QJsonObject &fields)
{
    // Every field is read through Json::text, so each model member ends up a string.
    const auto text = [&fields](const char *key) { return Json::text(fields, QLatin1String(key)); };
    DetailBaoYangListModel model;
    model.order_sn = text("order_sn");
    model.car_name = text("car_name");
    model.car_no = text("car_no");
    model.car_logo = text("car_logo");
    model.xingshi_licheng = text("xingshi_licheng");
    model.shop_name = text("shop_name");
    model.shop_id = text("shop_id");
    model.baoyang_status = text("baoyang_status");
    model.baoyang_status_str = text("baoyang_status_str");
    model.licheng_pic = text("licheng_pic");
    model.wuliao_pic = text("wuliao_pic");
    model.djq_price = text("djq_price");
    model.jiyou_name = text("jiyou_name");
    model.jiyou_price = text("jiyou_price");
    model.shifu_price = text("shifu_price");
    return model;
}
