#pragma once

#include "payment/PayStatusCheck.h"
#include "platform/ViewController.h"

#include "support/AppHarness.h"
#include "support/SandboxProcess.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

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

// Makes a key pair for the run in `keys` and starts the sandbox (with any further options),
// which then takes only Alipay orders signed with its private key. False when either fails.
inline bool startSandboxWithKeys(SandboxProcess &sandbox, const QTemporaryDir &keys,
                                 const QStringList &moreOptions = {})
{
    QProcess generate;
    generate.start(qEnvironmentVariable("VELMORA_SANDBOX_BIN"), {QStringLiteral("--generate-keys"), keys.path()});
    if (!generate.waitForFinished(60000) || generate.exitCode() != 0)
        return false;
    return sandbox.start(QStringList{QStringLiteral("--alipay-public-key"), keys.filePath(QStringLiteral("alipay_public.pem"))}
                         + moreOptions);
}

// Before launch: the app signs with the run's private key, and its cashier checks with the
// public one.
inline void useKeys(AppHarness &app, const QTemporaryDir &keys)
{
    app.setConfig(QStringLiteral("alipay/privateKey"), keys.filePath(QStringLiteral("alipay_private.pem")));
    app.setConfig(QStringLiteral("alipay/publicKey"), keys.filePath(QStringLiteral("alipay_public.pem")));
}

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
