// Accounts: login, the captcha picture, SMS codes, registration and password recovery.
//
// The captcha picture shows a code of four characters drawn for one phone number; "send_sms"
// texts a six-digit code only when that captcha was read right, and registration and
// recovery take the SMS code of their number. There is no real SMS: every captcha and SMS
// code is printed on the console, so a person trying the app can read it there.

#include "ActionRegistry.h"
#include "SandboxPassword.h"
#include "SandboxServer.h"
#include "SandboxState.h"
#include "SmsCodes.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

namespace {

// The codes waiting to be used, by phone number.
QHash<QString, QString> &captchas()
{
    static QHash<QString, QString> codes;
    return codes;
}

QString randomSmsCode()
{
    return QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

// A 120 x 50 PNG with the code's characters, each turned a little, over a few noise lines.
QByteArray drawCaptcha(const QString &code)
{
    QRandomGenerator *random = QRandomGenerator::global();
    QImage image(120, 50, QImage::Format_RGB32);
    image.fill(QColor(236, 240, 232));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        painter.setPen(QPen(QColor(random->bounded(120, 220), random->bounded(120, 220), random->bounded(120, 220)), 1));
        painter.drawLine(random->bounded(120), random->bounded(50), random->bounded(120), random->bounded(50));
    }
    QFont font;
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    for (int i = 0; i < code.size(); ++i) {
        painter.save();
        painter.translate(14 + i * 26, 36);
        painter.rotate(random->bounded(-20, 21));
        painter.setPen(QColor(random->bounded(20, 110), random->bounded(40, 120), random->bounded(20, 110)));
        painter.drawText(0, 0, code.mid(i, 1));
        painter.restore();
    }
    for (int i = 0; i < 60; ++i) {
        painter.setPen(QColor(random->bounded(100, 200), random->bounded(100, 200), random->bounded(100, 200)));
        painter.drawPoint(random->bounded(120), random->bounded(50));
    }
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

SandboxReply verifyPicture(const SandboxRequest &request, SandboxState &)
{
    const QString phone = request.param(QStringLiteral("phone"));
    const QString code = SmsCodes::readableCode(4);
    captchas().insert(phone, code);
    SandboxServer::printLine(QStringLiteral("captcha for %1: %2").arg(phone, code));
    return SandboxReply::raw(drawCaptcha(code), "image/png");
}

SandboxReply sendSms(const SandboxRequest &request, SandboxState &)
{
    const QString phone = request.param(QStringLiteral("phone"));
    const QString typed = request.param(QStringLiteral("yzm")).trimmed();
    if (!SmsCodes::isPhoneNumber(phone))
        return fail(1, QStringLiteral("手机号格式不正确"));
    const auto captcha = captchas().constFind(phone);
    if (captcha == captchas().constEnd() || typed.compare(captcha.value(), Qt::CaseInsensitive) != 0)
        return fail(1, QStringLiteral("图片验证码错误"));
    // A captcha answers for one text message; the next one needs a new picture.
    captchas().remove(phone);
    const QString code = randomSmsCode();
    SmsCodes::remember(phone, code);
    SandboxServer::printLine(QStringLiteral("SMS code for %1: %2").arg(phone, code));
    return ok(QString(), QStringLiteral("验证码已发送"));
}

SandboxReply loginUser(const SandboxRequest &request, SandboxState &state)
{
    SandboxUser *user = state.userForPhone(request.param(QStringLiteral("user")));
    if (!user || !SandboxPassword::matches(user->passwordHash, request.param(QStringLiteral("pwd"))))
        return fail(1, QStringLiteral("手机号或密码错误"));
    return ok(state.startSession(user), QStringLiteral("登录成功"));
}

SandboxReply regUser(const SandboxRequest &request, SandboxState &state)
{
    const QString phone = request.param(QStringLiteral("user"));
    const QString password = request.param(QStringLiteral("pwd"));
    const QString referral = request.param(QStringLiteral("tui")).trimmed();
    if (!SmsCodes::isPhoneNumber(phone))
        return fail(1, QStringLiteral("手机号格式不正确"));
    if (state.userForPhone(phone))
        return fail(1, QStringLiteral("该手机号已注册"));
    if (password.size() < SandboxPassword::MinimumLength)
        return fail(1, QStringLiteral("密码不能少于6位"));
    SandboxUser *referrer = nullptr;
    if (!referral.isEmpty()) {
        for (const auto &candidate : state.users())
            if (candidate->inviteCode.compare(referral, Qt::CaseInsensitive) == 0)
                referrer = candidate.get();
        if (!referrer)
            return fail(1, QStringLiteral("推荐码不存在"));
    }
    if (!SmsCodes::take(phone, request.param(QStringLiteral("sms_code"))))
        return fail(1, QStringLiteral("短信验证码错误"));

    SandboxUser account;
    account.phone = phone;
    account.passwordHash = SandboxPassword::hash(password);
    account.inviteCode = QStringLiteral("VM") + phone.right(6);
    if (referrer)
        account.extra.insert(QStringLiteral("referrer"), referrer->phone);
    SandboxUser *added = state.addUser(account);
    SandboxServer::printLine(QStringLiteral("registered %1 (invitation code %2)").arg(phone, added->inviteCode));
    return ok(state.startSession(added), QStringLiteral("注册成功"));
}

SandboxReply pwdWangji(const SandboxRequest &request, SandboxState &state)
{
    const QString phone = request.param(QStringLiteral("phone"));
    const QString password = request.param(QStringLiteral("new_pwd"));
    SandboxUser *user = state.userForPhone(phone);
    if (!user)
        return fail(1, QStringLiteral("该手机号未注册"));
    if (password.size() < SandboxPassword::MinimumLength)
        return fail(1, QStringLiteral("密码不能少于6位"));
    if (!SmsCodes::take(phone, request.param(QStringLiteral("sms_code"))))
        return fail(1, QStringLiteral("短信验证码错误"));
    user->passwordHash = SandboxPassword::hash(password);
    // The old password's session ends with it.
    if (!user->token.isEmpty())
        state.endSession(user->token);
    return ok(QString(), QStringLiteral("密码已重置，请用新密码登录"));
}

ActionGroup group([](ActionRegistry &registry) {
    registry.add(QStringLiteral("Web/verify"), verifyPicture);
    registry.add(QStringLiteral("send_sms"), sendSms);
    registry.add(QStringLiteral("login_user"), loginUser);
    registry.add(QStringLiteral("reg_user"), regUser);
    registry.add(QStringLiteral("pwd_wangji"), pwdWangji);
});

} // namespace
