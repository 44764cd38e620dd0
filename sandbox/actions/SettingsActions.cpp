// Account settings and withdrawals: the phone change (through the captcha and SMS codes of
// "send_sms"), the password change, advice, and "user_tixian" in its two kinds: a pass code
// for the invitation reward, and the balance to a bank card.
//
// A phone or password change ends the old session and answers with a new token. Advice, pass
// codes and withdrawals are printed on the console; card details never are.

#include "ActionRegistry.h"
#include "SandboxPassword.h"
#include "SandboxServer.h"
#include "SandboxState.h"
#include "SmsCodes.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

const QString InviteReward = QStringLiteral("invite_reward");
const QString Balance = QStringLiteral("balance");

// An amount of the account's fields ("25.50") in cents; 0 for anything that is no amount.
qint64 cents(const QJsonValue &yuan)
{
    static const QRegularExpression amount(QStringLiteral(R"(^(\d{1,12})(?:\.(\d{1,2}))?$)"));
    const QString text = yuan.isDouble() ? QString::number(yuan.toDouble(), 'f', 2) : yuan.toString().trimmed();
    const QRegularExpressionMatch match = amount.match(text);
    if (!match.hasMatch())
        return 0;
    return match.captured(1).toLongLong() * 100 + match.captured(2).leftJustified(2, QLatin1Char('0')).toLongLong();
}

QString yuan(qint64 cents)
{
    return QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// One line on the console, whatever the text holds.
QString oneLine(QString text)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return text;
}

SandboxReply modifyUserPhone(const SandboxRequest &request, SandboxState &state)
{
    SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const QString phone = request.param(QStringLiteral("new_user"));
    if (!SmsCodes::isPhoneNumber(phone))
        return fail(1, QStringLiteral("手机号格式不正确"));
    if (phone == user->phone)
        return fail(1, QStringLiteral("新手机号与原手机号相同"));
    if (state.userForPhone(phone))
        return fail(1, QStringLiteral("该手机号已注册"));
    if (!SmsCodes::take(phone, request.param(QStringLiteral("sms_code"))))
        return fail(1, QStringLiteral("短信验证码错误"));
    // The account's cars and posts follow it to the new number.
    state.renameOwner({QStringLiteral("phone"), QStringLiteral("owner")}, user->phone, phone);
    SandboxServer::printLine(QStringLiteral("phone %1 changed to %2").arg(user->phone, phone));
    user->phone = phone;
    return ok(state.startSession(user), QStringLiteral("手机号修改成功"));
}

SandboxReply pwdModify(const SandboxRequest &request, SandboxState &state)
{
    SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    if (!SandboxPassword::matches(user->passwordHash, request.param(QStringLiteral("old_pwd"))))
        return fail(1, QStringLiteral("原密码错误"));
    const QString password = request.param(QStringLiteral("new_pwd"));
    if (password.size() < SandboxPassword::MinimumLength)
        return fail(1, QStringLiteral("密码不能少于6位"));
    user->passwordHash = SandboxPassword::hash(password);
    SandboxServer::printLine(QStringLiteral("password of %1 changed").arg(user->phone));
    return ok(state.startSession(user), QStringLiteral("密码修改成功"));
}

SandboxReply yijianFankui(const SandboxRequest &request, SandboxState &state)
{
    const QString advice = request.param(QStringLiteral("yijian")).trimmed();
    if (advice.isEmpty())
        return fail(1, QStringLiteral("意见内容不能为空"));
    state.table(QStringLiteral("advice"))
        .append(QJsonObject{{QStringLiteral("yijian"), advice},
                            {QStringLiteral("time"), QDateTime::currentDateTime().toString(Qt::ISODate)}});
    SandboxServer::printLine(QStringLiteral("advice: %1").arg(oneLine(advice)));
    return ok(QString(), QStringLiteral("提交成功"));
}

// The invitation reward as a pass code: the whole reward at once, redeemed outside the app.
SandboxReply passCodeWithdrawal(SandboxUser *user, SandboxState &state)
{
    const qint64 reward = cents(user->extra.value(InviteReward));
    if (reward <= 0)
        return fail(1, QStringLiteral("暂无可提现的邀请奖励"));
    const QString code = SmsCodes::readableCode(8);
    user->extra.insert(InviteReward, yuan(0));
    state.table(QStringLiteral("withdrawals"))
        .append(QJsonObject{{QStringLiteral("phone"), user->phone},
                            {QStringLiteral("kind"), QStringLiteral("koulin")},
                            {QStringLiteral("code"), code},
                            {QStringLiteral("amount"), yuan(reward)}});
    SandboxServer::printLine(QStringLiteral("withdrawal pass code for %1: %2 (%3 yuan)").arg(user->phone, code, yuan(reward)));
    return ok(code, QStringLiteral("提现口令已生成，金额%1元").arg(yuan(reward)));
}

// The balance to a bank card. Only the card's last four digits are kept.
SandboxReply bankCardWithdrawal(const SandboxRequest &request, SandboxUser *user, SandboxState &state)
{
    const QString to = request.param(QStringLiteral("tixian_to"));
    static const QRegularExpression card(QStringLiteral(R"(^卡号([\d ]{15,})姓名(.+)手机号([\d ]{11,})$)"));
    const QRegularExpressionMatch match = card.match(to);
    if (!match.hasMatch())
        return fail(1, QStringLiteral("银行卡信息不完整"));
    const qint64 balance = cents(user->extra.value(Balance));
    if (balance <= 0)
        return fail(1, QStringLiteral("余额不足"));
    const QString digits = match.captured(1).remove(QLatin1Char(' '));
    user->extra.insert(Balance, yuan(0));
    state.table(QStringLiteral("withdrawals"))
        .append(QJsonObject{{QStringLiteral("phone"), user->phone},
                            {QStringLiteral("kind"), QStringLiteral("yinhangka")},
                            {QStringLiteral("card_tail"), digits.right(4)},
                            {QStringLiteral("amount"), yuan(balance)}});
    SandboxServer::printLine(QStringLiteral("bank-card withdrawal of %1 yuan for %2").arg(yuan(balance), user->phone));
    return ok(QString(), QStringLiteral("提现申请已提交，预计1-3个工作日到账"));
}

SandboxReply userTixian(const SandboxRequest &request, SandboxState &state)
{
    SandboxUser *user = state.userForToken(request.param(QStringLiteral("token")));
    if (!user)
        return fail(1, QStringLiteral("请先登录"));
    const QString kind = request.param(QStringLiteral("tixian_type"));
    if (kind.isEmpty())
        return passCodeWithdrawal(user, state);
    if (kind == QLatin1String("yinhangka"))
        return bankCardWithdrawal(request, user, state);
    return fail(1, QStringLiteral("不支持的提现方式"));
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("modify_user_phone"), modifyUserPhone);
    registry.add(QStringLiteral("pwd_modify"), pwdModify);
    registry.add(QStringLiteral("yijian_fankui"), yijianFankui);
    registry.add(QStringLiteral("user_tixian"), userTixian);
});

} // namespace
