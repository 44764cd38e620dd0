/*
 * Drives two network steps over shared phone and captcha fields: loadCaptcha fetches a picture
 * into the captcha button, and sendSms posts the phone and captcha text so the server texts a
 * code. Each captcha load gets a number from a counter, so an answer that arrives after a newer
 * tap is dropped. sendSmsOnce checks that both fields are filled, then calls sendSms with a
 * callback that disables the SMS button once the code is accepted.
 */
#include "CaptchaSmsFlow.h"

#include "StateTitleButton.h"

#include "platform/AlertController.h"
#include "platform/Theme.h"
#include "platform/ViewController.h"
#include "shell/ApiReply.h"
#include "shell/ButtonHold.h"
#include "shell/ReplyTip.h"
#include "shell/HttpRequest.h"
#include "shell/MainApi.h"

#include <QLineEdit>
#include <QPixmap>

// The flow is parented to the screen, so it goes with it; the fields and button are kept in
// QPointers, which read null once those widgets are deleted, and each action checks them first.
CaptchaSmsFlow::CaptchaSmsFlow(ViewController *screen, QLineEdit *phoneField, QLineEdit *captchaField,
                               StateTitleButton *captchaButton)
    : QObject(screen), m_screen(screen), m_phone(phoneField), m_captcha(captchaField),
      m_captchaButton(captchaButton)
{
    // The captcha picture replaces the button's title; assistive technology keeps reading it
    // (or the name the screen gave the button).
    if (captchaButton && captchaButton->accessibleName().isEmpty())
        captchaButton->setAccessibleName(captchaButton->text());
}

StateTitleButton *CaptchaSmsFlow::makeButton(const QString &title, QWidget *parent)
{
    auto *button = new StateTitleButton(title, parent);
    button->setFixedSize(120, 50);
    button->setCursor(Qt::PointingHandCursor);
    Theme::setRole(button, "captcha");
    return button;
}

void CaptchaSmsFlow::loadCaptcha()
{
    // Any length other than 11 characters, a 10-digit number for one, loads nothing and the button
    // keeps its title.
    if (!m_phone || !m_captchaButton || m_phone->text().size() != PhoneLength)
        return;
    m_captchaButton->setNormalTitle(QString());
    // Example: two taps give loads 1 and 2; if the first answer arrives after the second tap, 1
    // differs from 2 and that picture is ignored.
    const int load = ++m_captchaLoads;
    QPointer<StateTitleButton> button = m_captchaButton;
    HttpRequest::getBytes(
        MainApi::captchaUrl(m_phone->text()), nullptr,
        [this, button, load](const QByteArray &body) {
            if (load != m_captchaLoads || !button)
                return;
            // A body that is no picture leaves the button blank, like a failed read.
            QPixmap picture;
            picture.loadFromData(body);
            button->setBackgroundPicture(picture);
        },
        [this, button, load](const HttpError &) {
            // Only the latest load may blank the button, so a late failure of an older load cannot
            // wipe a newer picture.
            if (load == m_captchaLoads && button)
                button->setBackgroundPicture(QPixmap());
        },
        this);
}

void CaptchaSmsFlow::sendSms(QAbstractButton *smsButton, std::function<void()> onSent)
{
    if (!m_screen || !m_phone || !m_captcha)
        return;
    QPointer<ViewController> screen = m_screen;
    const ButtonHold::Actions held = ButtonHold::hold(
        smsButton,
        [screen, onSent = std::move(onSent)](const QJsonValue &value) {
            const ApiReply reply(value);
            if (!reply.isObject() || !screen)
                return;
            // Any nonzero code counts as a refusal; the alert does not tell a wrong phone from a
            // wrong captcha.
            if (reply.code() != 0) {
                AlertController::show(screen, QString(), QStringLiteral("手机号或图片验证码错误"));
                return;
            }
            if (onSent)
                onSent();
        },
        ReplyTip::failure(m_screen));
    HttpRequest::post(MainApi::url(QStringLiteral("send_sms")), m_screen,
                      {{QStringLiteral("phone"), m_phone->text()}, {QStringLiteral("yzm"), m_captcha->text()}},
                      held.success, held.failure);
}

void CaptchaSmsFlow::sendSmsOnce(StateTitleButton *smsButton)
{
    if (!m_phone || !m_captcha || m_phone->text().isEmpty() || m_captcha->text().isEmpty())
        return;
    QPointer<StateTitleButton> button = smsButton;
    // The button is captured as a QPointer, so the callback does nothing if the button is gone
    // when the code is accepted.
    sendSms(smsButton, [button] {
        if (button)
            button->setEnabled(false);
    });
}
