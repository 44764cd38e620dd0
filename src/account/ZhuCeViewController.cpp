/*
 * Runs the registration screen. viewDidLoad builds the fields, the agreement row and the submit
 * button, then calls initUI, which needs those widgets; initUI adds the side pictures, the captcha
 * and SMS buttons, the CaptchaSmsFlow that drives them, and the countdown clock. m_ss is shared by
 * sendmesNumberClick, which sets it once a code is sent, and timerAction, which counts it down and
 * frees the SMS button at zero. yesButtonClick checks the form, sends reg_user and hands the
 * answer to tip, which opens the session through SessionReply.
 */
#include "ZhuCeViewController.h"

#include "CaptchaSmsFlow.h"
#include "SessionReply.h"
#include "StateTitleButton.h"
#include "TextFieldViews.h"
#include "XieYiViewController.h"

#include "platform/AlertController.h"
#include "platform/FormField.h"
#include "platform/FormSubmit.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
#include "platform/RepeatingTimer.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/ButtonHold.h"
#include "shell/LastingRequest.h"
#include "shell/ReplyTip.h"
#include "shell/HttpRequest.h"
#include "shell/LoginGate.h"
#include "shell/MainApi.h"
#include "shell/Session.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

ZhuCeViewController::ZhuCeViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ZhuCeViewController"));
    setTitle(QStringLiteral("注册"));
}

void ZhuCeViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    // Every field gets the underlined form style and a 50-pixel height, so the 30-pixel left
    // pictures sit 10 pixels from the top and bottom.
    auto makeField = [this](const char *name, const QString &placeholder) {
        QLineEdit *field = FormField::make(this, name, placeholder, "underlined");
        field->setFixedHeight(50);
        return field;
    };
    m_phone = makeField("phone", QStringLiteral("请输入手机号"));
    m_imgNumber = makeField("imgNumber", QStringLiteral("图片验证码"));
    m_mesNumber = makeField("mesNumber", QStringLiteral("短信验证码"));
    m_passwordOne = makeField("passwordOne", QStringLiteral("设置密码"));
    m_passwordTwo = makeField("passwordTwo", QStringLiteral("确认密码"));
    m_tuiGuang = makeField("tuiGuang", QStringLiteral("推荐码（选填）"));

    m_argerButton = new QPushButton(this);
    m_argerButton->setObjectName(QStringLiteral("argerButton"));
    m_argerButton->setFlat(true);
    m_argerButton->setCheckable(true);
    m_argerButton->setFixedSize(24, 24);
    m_argerButton->setIconSize(QSize(20, 20));
    Theme::setRole(m_argerButton, "plainIcon");
    // A checked button shows agreeYes and an unchecked one shows agreeNo, so the icon alone shows
    // the tick state.
    QIcon tick;
    tick.addPixmap(Image::named(QStringLiteral("agreeYes")), QIcon::Normal, QIcon::On);
    tick.addPixmap(Image::named(QStringLiteral("agreeNo")), QIcon::Normal, QIcon::Off);
    m_argerButton->setIcon(tick);
    m_argerButton->setAccessibleName(QStringLiteral("我已阅读并同意"));

    auto *agreeLabel = new QLabel(QStringLiteral("我已阅读并同意"), this);
    Theme::setRole(agreeLabel, "caption");
    auto *xieyiButton = new QPushButton(QStringLiteral("《岚舟养车用户协议》"), this);
    xieyiButton->setObjectName(QStringLiteral("xieyiButton"));
    xieyiButton->setFlat(true);
    xieyiButton->setCursor(Qt::PointingHandCursor);
    Theme::setRole(xieyiButton, "brandCaption");
    connect(xieyiButton, &QPushButton::clicked, this, &ZhuCeViewController::xieyiButtonClick);

    m_yesButton = new QPushButton(QStringLiteral("注册"), this);
    m_yesButton->setObjectName(QStringLiteral("yesButton"));
    m_yesButton->setMinimumHeight(44);
    Theme::setRole(m_yesButton, "primary");
    connect(m_yesButton, &QPushButton::clicked, this, &ZhuCeViewController::yesButtonClick);

    auto *agreement = new QHBoxLayout;
    agreement->setSpacing(4);
    agreement->addWidget(m_argerButton);
    agreement->addWidget(agreeLabel);
    agreement->addWidget(xieyiButton);
    agreement->addStretch(1);

    // The fields stack in form order, with the optional referral code last, above the agreement
    // row and the submit button; the final stretch keeps them all at the top.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 20);
    layout->setSpacing(6);
    for (QLineEdit *field : {m_phone, m_imgNumber, m_mesNumber, m_passwordOne, m_passwordTwo, m_tuiGuang})
        layout->addWidget(field);
    layout->addSpacing(6);
    layout->addLayout(agreement);
    layout->addSpacing(10);
    layout->addWidget(m_yesButton);
    layout->addStretch(1);

    initUI();
}

void ZhuCeViewController::initUI()
{
    // The tick is set before the toggled handler is connected, so the handler does not run for
    // this first state and the submit button keeps its default enabled state.
    m_argerButton->setChecked(true);
    // Submitting works while the agreement is ticked and no registration is on its way.
    connect(m_argerButton, &QPushButton::toggled, this,
            [this](bool ticked) { m_yesButton->setEnabled(ticked && !ButtonHold::isHeld(m_yesButton)); });
    m_passwordOne->setEchoMode(QLineEdit::Password);
    m_passwordTwo->setEchoMode(QLineEdit::Password);

    TextFieldViews::setLeftImage(m_phone, QStringLiteral("newphone"));
    TextFieldViews::setLeftImage(m_imgNumber, QStringLiteral("yanzhengma"));
    TextFieldViews::setLeftImage(m_mesNumber, QStringLiteral("yanzhengma"));

    m_sendimgNumber = CaptchaSmsFlow::makeButton(QStringLiteral("图片验证码"));
    m_sendimgNumber->setObjectName(QStringLiteral("sendimgNumber"));
    connect(m_sendimgNumber, &QPushButton::clicked, this, &ZhuCeViewController::sendimgNumberClick);
    TextFieldViews::setRightView(m_imgNumber, m_sendimgNumber);

    m_sendmesNumber = CaptchaSmsFlow::makeButton(QStringLiteral("短信验证码"));
    m_sendmesNumber->setObjectName(QStringLiteral("sendmesNumber"));
    connect(m_sendmesNumber, &QPushButton::clicked, this, &ZhuCeViewController::sendmesNumberClick);
    TextFieldViews::setRightView(m_mesNumber, m_sendmesNumber);

    // The flow gets the phone field, the captcha field and the captcha button. The SMS button is
    // handed to it with each request in sendmesNumberClick.
    m_flow = new CaptchaSmsFlow(this, m_phone, m_imgNumber, m_sendimgNumber);

    // The countdown clock runs from now on; a sent code sets the count and the clock shows it.
    // It belongs to this screen and stops with it.
    m_timer = new RepeatingTimer(countdownIntervalMs, [this] { timerAction(); }, this);
    m_timer->start();

    FormSubmit::onEnter(this, m_yesButton);
}

void ZhuCeViewController::mousePressEvent(QMouseEvent *event)
{
    endEditing();
    ViewController::mousePressEvent(event);
}

void ZhuCeViewController::sendimgNumberClick()
{
    m_flow->loadCaptcha();
}

void ZhuCeViewController::sendmesNumberClick()
{
    // The captcha must be typed before an SMS is asked for. An empty captcha shows an alert, while
    // a phone number of the wrong length just returns.
    if (m_imgNumber->text().isEmpty()) {
        AlertController::show(this, QStringLiteral("图片验证码不能为空"), QString());
        return;
    }
    if (m_phone->text().size() != CaptchaSmsFlow::PhoneLength)
        return;
    // The countdown starts only once the flow reports a sent code. It puts 60 in m_ss, disables
    // the button so that it shows its disabled title, and resumes the clock.
    m_flow->sendSms(m_sendmesNumber, [this] {
        m_ss = 60;
        m_sendmesNumber->setEnabled(false);
        m_timer->resumeNow();
    });
}

void ZhuCeViewController::timerAction()
{
    // Example: starting from 60, the ticks show 59, 58 and so on down to 1 as the disabled title.
    // The sixtieth tick reaches 0, enables the button and pauses the clock until the next sent
    // code resumes it.
    --m_ss;
    if (m_ss == 0) {
        m_sendmesNumber->setEnabled(true);
        // While the next code is asked for, the waiting button reads as itself, not as the
        // countdown's last number.
        m_sendmesNumber->setDisabledTitle(m_sendmesNumber->normalTitle());
        m_timer->pause();
    } else {
        m_sendmesNumber->setDisabledTitle(QString::number(m_ss));
    }
}

void ZhuCeViewController::argerButtonClick()
{
    m_argerButton->toggle();
}

void ZhuCeViewController::xieyiButtonClick()
{
    LoginGate::push(this, new XieYiViewController);
}

void ZhuCeViewController::yesButtonClick()
{
    // The referral code is optional and is left out of this check. Any other empty field makes the
    // tap do nothing, with no alert.
    for (QLineEdit *field : {m_phone, m_imgNumber, m_mesNumber, m_passwordOne, m_passwordTwo})
        if (field->text().isEmpty())
            return;
    if (m_passwordOne->text() != m_passwordTwo->text()) {
        AlertController::show(this, QStringLiteral("两次密码不一样"), QString());
        return;
    }
    const QString phone = m_phone->text();
    // One tap, one registration: the button waits for the reply. The session opens even when
    // the screen has been left meanwhile (only the alert and the return to the root need it),
    // but not once the person has logged out, logged in or registered since.
    const ButtonHold::Release held = ButtonHold::hold(m_yesButton);
    const Session::Id sent = Session::current();
    // The release runs on both success and failure. It first lets go of the hold, then, if the
    // screen still exists, re-enables submitting only while the agreement is ticked, the same rule
    // the toggled handler keeps.
    const auto release = [held, self = QPointer<ZhuCeViewController>(this)] {
        held();
        if (self)
            self->m_yesButton->setEnabled(self->m_argerButton->isChecked());
    };
    // The phone number is captured at tap time and passed to tip, so editing the field while
    // waiting does not change which number the session is opened for.
    LastingRequest::post(
        MainApi::url(QStringLiteral("reg_user")), this, this,
        {{QStringLiteral("user"), phone},
         {QStringLiteral("pwd"), m_passwordTwo->text()},
         {QStringLiteral("sms_code"), m_mesNumber->text()},
         {QStringLiteral("tui"), m_tuiGuang->text()}},
        [release, sent, phone](const QJsonValue &value, ZhuCeViewController *screen) {
            release();
            tip(screen, ApiReply(value), sent, phone);
        },
        [release](const HttpError &error, ZhuCeViewController *screen) {
            release();
            if (screen)
                ReplyTip::failure(screen)(error);
        });
}

void ZhuCeViewController::tip(ZhuCeViewController *screen, const ApiReply &reply, Session::Id sent,
                              const QString &phone)
{
    // The session is opened or refused before the screen is checked, so a reply that arrives after
    // the screen has gone still takes effect.
    const SessionReply::Outcome outcome = SessionReply::open(reply, sent, phone);
    if (!screen)
        return;
    // A refusal text from SessionReply becomes the alert's message, and the screen stays where it
    // is.
    if (!outcome.refusal.isEmpty()) {
        AlertController::show(screen, QString(), outcome.refusal);
        return;
    }
    NavigationController *navigation = screen->navigationController();
    // Returning to the root needs both an opened session and a navigation controller; without a
    // navigation controller the screen stays.
    if (outcome.opened && navigation)
        navigation->popToRootViewController(true);
}
