#pragma once

#include "payment/PayStatusCheck.h"
#include "platform/ViewController.h"

#include <QByteArray>
#include <QString>

// A stand-in for the screens that place an order and follow its payment: it holds the order
// in a PayStatusCheck while it is shown and counts its paid actions.
class StandInPayingScreen : public ViewController
{
public:
    explicit StandInPayingScreen(const QString &orderId)
    {
        setObjectName(QStringLiteral("StandInPayingScreen"));
        setTitle(QStringLiteral("下单"));
        check = new PayStatusCheck(this, [this] { ++paidActions; });
        check->setOrderId(orderId);
    }

    PayStatusCheck *check;
    int paidActions = 0;

protected:
    void viewWillAppear(bool) override { check->viewWillAppear(); }
    void viewWillDisappear(bool) override { check->viewWillDisappear(); }
};

namespace PaymentSteps {

inline QByteArray payInfoReply(const char *payInfo)
{
    return QByteArray(R"({"code":0,"msg":"","data":{"pay_info":)") + payInfo + "}}";
}

inline const char *const AlipayPayInfo =
    R"({"partner":"2088101568358171","seller_id":"pay@velmora.example","out_trade_no":"VM5001",)"
    R"("subject":"汽车保养","body":"保养套餐","total_fee":"268.00","notify_url":"NOTIFY"})";

inline const char *const WeChatPayInfo =
    R"({"partnerid":"1230000001","prepayid":"wx201","noncestr":"n1","timestamp":1765700000,)"
    R"("package":"Sign=WXPay","sign":"ABC"})";

} // namespace PaymentSteps
