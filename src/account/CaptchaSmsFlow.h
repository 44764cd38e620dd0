#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractButton;
class QLineEdit;
class StateTitleButton;
class ViewController;

// The captcha picture and SMS code flow of the screens that prove a phone number
// (registration, password recovery, phone change). The captcha button loads a captcha
// picture for the typed number into itself; the SMS button's screen checks its own fields
// and then asks the server to text a code, which it does only when the captcha was read
// right.
class CaptchaSmsFlow : public QObject
{
    Q_OBJECT
public:
    static constexpr int PhoneLength = 11;

    CaptchaSmsFlow(ViewController *screen, QLineEdit *phoneField, QLineEdit *captchaField,
                   StateTitleButton *captchaButton);

    // A 120 x 50 captcha or SMS button in the flow's look.
    static StateTitleButton *makeButton(const QString &title, QWidget *parent = nullptr);

    // The captcha button's action: for a number of exactly 11 characters the button loses
    // its title and shows a new captcha picture once it arrives. Only the picture of the
    // latest tap is shown, since only that captcha is valid on the server.
    void loadCaptcha();

    // Posts "send_sms" with the phone number and the captcha text; the SMS button waits for the
    // reply, so one tap sends one text. A refused code shows "手机号或图片验证码错误"; an
    // accepted one runs onSent; anything that is not a reply is ignored.
    void sendSms(QAbstractButton *smsButton, std::function<void()> onSent);

    // The SMS button of the screens whose code is sent once (recovery, phone change): with the
    // phone and captcha fields filled it sends; once a code is on its way the button stays
    // disabled ("已发送") while the screen lives, so a new try needs a new screen.
    void sendSmsOnce(StateTitleButton *smsButton);

    int captchaLoads() const { return m_captchaLoads; }

private:
    QPointer<ViewController> m_screen;
    QPointer<QLineEdit> m_phone;
    QPointer<QLineEdit> m_captcha;
    QPointer<StateTitleButton> m_captchaButton;
    int m_captchaLoads = 0;
};
