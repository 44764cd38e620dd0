#include "OrderSubmit.h"

#include "platform/AlertController.h"
#include "platform/ViewController.h"
#include "shell/ApiReply.h"
#include "shell/ButtonHold.h"
#include "shell/IsLogin.h"
#include "shell/Json.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/Money.h"
#include "shell/ReplyTip.h"
#include "shell/Screens.h"

#include <QAbstractButton>
#include <QImage>
#include <QStringList>

namespace {

const QString SubmitAction = QStringLiteral("order_info_submit");
const QString Placed = QStringLiteral("下单成功");

OrderSubmit::Order start(OrderSubmit::Variant variant)
{
    OrderSubmit::Order order;
    order.variant = variant;
    order.params.insert(QStringLiteral("token"), IsLogin::sharedManager()->username);
    order.params.insert(QStringLiteral("type"), OrderSubmit::typeWord(variant));
    return order;
}

// The screen a placed order opens, by name, with its inputs; empty for none.
QString screenAfter(OrderSubmit::Variant variant)
{
    switch (variant) {
    case OrderSubmit::Variant::Vip:
    case OrderSubmit::Variant::Weixiu:
        return QStringLiteral("PayFixVC");
    case OrderSubmit::Variant::Xiche:
        return QStringLiteral("WashList");
    case OrderSubmit::Variant::Baoyang:
        return QStringLiteral("BaoYangListViewController");
    case OrderSubmit::Variant::Weiqi:
        break;
    }
    return QString();
}

// What a refused order shows.
void showRefusal(ViewController *from, OrderSubmit::Variant variant, const OrderSubmit::Reply &reply)
{
    switch (variant) {
    case OrderSubmit::Variant::Vip:
        // Without the server's reason, an answer that placed nothing payable still says so.
        ReplyTip::show(from, reply.message.isEmpty() ? ReplyTip::malformedMessage() : reply.message);
        return;
    case OrderSubmit::Variant::Weiqi:
    case OrderSubmit::Variant::Baoyang:
        ReplyTip::show(from, reply.message);
        return;
    case OrderSubmit::Variant::Xiche:
        if (reply.parsed)
            AlertController::show(from, QStringLiteral("提示"), reply.message);
        return;
    case OrderSubmit::Variant::Weixiu:
        ReplyTip::show(from, QStringLiteral("上传失败"));
        return;
    }
}

} // namespace

QString OrderSubmit::typeWord(Variant variant)
{
    switch (variant) {
    case Variant::Vip:
        return QStringLiteral("vip");
    case Variant::Weiqi:
        return QStringLiteral("weiqi");
    case Variant::Xiche:
        return QStringLiteral("xiche");
    case Variant::Baoyang:
        return QStringLiteral("baoyang");
    case Variant::Weixiu:
        return QStringLiteral("weixiu");
    }
    return QString();
}

OrderSubmit::Order OrderSubmit::vip()
{
    return start(Variant::Vip);
}

OrderSubmit::Order OrderSubmit::weiqi(const QString &shopId, const QString &payPrice)
{
    Order order = start(Variant::Weiqi);
    order.params.insert(QStringLiteral("shop_id"), shopId);
    // The price goes as typed, made plain where that changes nothing ("99." is 99); a price
    // that is no typed amount above 0 is not paid.
    order.params.insert(QStringLiteral("pay_price"), Money::typedText(payPrice));
    order.sendable = Money::typedCents(payPrice).value_or(0) > 0;
    return order;
}

OrderSubmit::Order OrderSubmit::xiche(const QString &shopId, const QString &xcId, const QString &itemPrice)
{
    Order order = start(Variant::Xiche);
    order.params.insert(QStringLiteral("shop_id"), shopId);
    order.params.insert(QStringLiteral("xc_id"), xcId);
    order.sendable = Money::cents(itemPrice).value_or(0) != 0;
    return order;
}

OrderSubmit::Order OrderSubmit::baoyang(const Booking &booking)
{
    Order order = start(Variant::Baoyang);
    Params &params = order.params;
    params.insert(QStringLiteral("shop_id"), booking.shopId);
    params.insert(QStringLiteral("car_id"), booking.carId);
    params.insert(QStringLiteral("chezhu_tel"), booking.phone);
    params.insert(QStringLiteral("yuyue_time"), booking.bookingDay);
    params.insert(QStringLiteral("memo"), booking.memo);
    params.insert(QStringLiteral("xingshi_licheng"), booking.mileage);
    params.insert(QStringLiteral("shengchan_time"), booking.productionDay);
    params.insert(QStringLiteral("jiyou_id"), booking.jiyouId);
    params.insert(QStringLiteral("djq_id"), QString::number(Json::integer(booking.voucherId)));

    // The server needs the shop, the car and the package to place a booking; without one of
    // them the request would only come back refused, so the user is told at once instead.
    QStringList missing;
    if (booking.shopId.trimmed().isEmpty())
        missing << QStringLiteral("商铺");
    if (booking.carId.trimmed().isEmpty())
        missing << QStringLiteral("车辆");
    if (booking.jiyouId.trimmed().isEmpty())
        missing << QStringLiteral("保养套餐");
    if (!missing.isEmpty()) {
        order.sendable = false;
        order.missing = QStringLiteral("缺少%1信息，请返回重新选择").arg(missing.join(QStringLiteral("、")));
    }
    return order;
}

OrderSubmit::Order OrderSubmit::weixiu(const QString &shopId, const QString &price, const QImage &billPhoto)
{
    Order order = start(Variant::Weixiu);
    const qint64 cents = Money::typedCents(price).value_or(0);
    order.params.insert(QStringLiteral("shop_id"), shopId);
    order.params.insert(QStringLiteral("pay_price"), Money::text(cents));
    order.sendable = cents > 0 && !billPhoto.isNull();
    if (order.sendable)
        order.photo = billPhotoPart(billPhoto);
    return order;
}

HttpRequest::FilePart OrderSubmit::billPhotoPart(const QImage &photo)
{
    return HttpRequest::jpegPart(QStringLiteral("weixiu_info_pic"), photo);
}

OrderSubmit::Reply OrderSubmit::read(Variant variant, const QJsonValue &value)
{
    Reply reply;
    reply.parsed = value.isObject();
    switch (variant) {
    case Variant::Vip:
    case Variant::Weixiu: {
        const ApiReply envelope(value);
        reply.message = envelope.msg();
        reply.orderId = Json::text(envelope.data(), QStringLiteral("order_id"));
        // Only "code" 0 places the order: a reply without a code is no answer to it, whatever
        // its message says. An order the server took always has an id; without one there is
        // nothing to pay.
        const bool accepted = envelope.hasCode() && envelope.isSuccess();
        reply.placed = accepted && !reply.orderId.isEmpty();
        // Taken without an id, or not answered at all: its message would only mislead.
        if (!reply.placed && (accepted || !envelope.hasCode()))
            reply.message = ReplyTip::malformedMessage();
        break;
    }
    case Variant::Weiqi: {
        // This kind answers inside "data": {"code", "msg", "order_id"}. An order id there is
        // the placed order unless the inner code refuses it; without an inner code the
        // envelope's own code stands for it, and a reply with no code at all places nothing.
        const ApiReply envelope(value);
        const QJsonObject data = Json::object(value, QStringLiteral("data"));
        const ApiReply inner(data);
        const ApiReply &deciding = inner.hasCode() ? inner : envelope;
        const ApiReply &other = inner.hasCode() ? envelope : inner;
        reply.message = deciding.msg().isEmpty() ? other.msg() : deciding.msg();
        reply.orderId = Json::text(data, QStringLiteral("order_id"));
        const bool accepted = deciding.hasCode() && deciding.isSuccess();
        reply.placed = accepted && !reply.orderId.isEmpty();
        // Accepted without an order id, or no code to go by: nothing can be paid, and the user
        // is told that the server's answer was not usable rather than shown its "下单成功".
        if (!reply.placed && (accepted || !deciding.hasCode() || reply.message.isEmpty()))
            reply.message = ReplyTip::malformedMessage();
        break;
    }
    case Variant::Xiche: {
        // A wash order is placed on "code" 0; a reply without a code counts as placed when its
        // message says so.
        const ApiReply envelope(value);
        reply.message = Json::text(value, QStringLiteral("msg"));
        reply.placed = envelope.hasCode() ? envelope.isSuccess() : reply.message == Placed;
        break;
    }
    case Variant::Baoyang:
        reply.message = Json::text(value, QStringLiteral("msg"));
        reply.placed = reply.message == Placed;
        break;
    }
    if (!reply.placed)
        reply.orderId.clear();
    return reply;
}

void OrderSubmit::submit(ViewController *from, QAbstractButton *button, const Order &order, Continuation onOrder)
{
    if (!order.sendable) {
        if (!order.missing.isEmpty())
            ReplyTip::show(from, order.missing);
        return;
    }
    const ButtonHold::Release release = ButtonHold::hold(button);
    const Variant variant = order.variant;
    auto answered = [from, variant, onOrder, release](const QJsonValue &value) {
        release();
        const Reply reply = read(variant, value);
        if (!reply.placed) {
            showRefusal(from, variant, reply);
            return;
        }
        if (onOrder)
            onOrder(reply.orderId);
        const QString next = screenAfter(variant);
        if (next.isEmpty())
            return;
        Screens::Inputs inputs;
        if (!reply.orderId.isEmpty())
            inputs.insert(QStringLiteral("orderid"), reply.orderId);
        LoginGate::push(from, Screens::create(next, inputs));
    };
    HttpRequest::Failure failed = [release, tell = ReplyTip::failure(from)](const HttpError &error) {
        release();
        tell(error);
    };
    const QString url = MainApi::url(SubmitAction);
    if (order.photo)
        HttpRequest::postMultipart(url, from, order.params, {*order.photo}, answered, failed);
    else
        HttpRequest::post(url, from, order.params, answered, failed);
}
