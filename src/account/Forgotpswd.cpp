/*
 * Builds the password-recovery form and sends its reset request. viewDidLoad creates four boxed
 * fields and two captcha-style buttons, then hands the phone field, captcha field and captcha
 * button to a CaptchaSmsFlow that runs the captcha picture and SMS steps. The layout is absolute
 * and is redone on every resize once the view is loaded. buttonClick posts the phone, SMS code and
 * new password to "pwd_wangji" and shows the server's message, popping the screen only after an
 * accepted reset.
 */
#include "Forgotpswd.h"

#include "CaptchaSmsFlow.h"
#include "StateTitleButton.h"
#include "TextFieldViews.h"

#include "platform/AlertController.h"
#include "platform/FormField.h"
#include "platform/FormSubmit.h"
#include "platform/NavigationController.h"
#include "platform/Theme.h"
#include "shell/ApiReply.h"
#include "shell/ButtonHold.h"
#include "shell/ReplyTip.h"
#include "shell/HttpRequest.h"
#include "shell/MainApi.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

Forgotpswd::Forgotpswd(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("Forgotpswd"));
    setTitle(QStringLiteral("找回密码"));
}

void Forgotpswd::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    auto makeField = [this](const char *name, const QString &placeholder) {
        return FormField::make(this, name, placeholder, "boxed");
    };
    m_phoneTF = makeField("phoneTF", QStringLiteral("手机号"));

    m_imgTF = makeField("imgTF", QStringLiteral("图片验证码"));
    m_setImg = CaptchaSmsFlow::makeButton(QStringLiteral("发送验证码"));
    m_setImg->setObjectName(QStringLiteral("setImg"));
    // Both buttons read "发送验证码"; assistive technology tells them apart by what they send.
    m_setImg->setAccessibleName(QStringLiteral("获取图片验证码"));
    connect(m_setImg, &QPushButton::clicked, this, &Forgotpswd::sendimgNumberClick);
    TextFieldViews::setRightView(m_imgTF, m_setImg);

    m_NumTF = makeField("NumTF", QStringLiteral("短信验证码"));
    m_setNum = CaptchaSmsFlow::makeButton(QStringLiteral("发送验证码"));
    m_setNum->setObjectName(QStringLiteral("setNum"));
    // Once sendSmsOnce disables this button it reads "已发送" instead of its normal title.
    m_setNum->setDisabledTitle(QStringLiteral("已发送"));
    m_setNum->setAccessibleName(QStringLiteral("发送短信验证码"));
    connect(m_setNum, &QPushButton::clicked, this, &Forgotpswd::sendmesNumberClick);
    TextFieldViews::setRightView(m_NumTF, m_setNum);

    m_pswdTF = makeField("pswdTF", QStringLiteral("设置新密码"));
    // Only the new password is masked; the codes and phone stay readable while typed.
    m_pswdTF->setEchoMode(QLineEdit::Password);

    m_button = new QPushButton(QStringLiteral("确认"), this);
    m_button->setObjectName(QStringLiteral("button"));
    Theme::setRole(m_button, "barPicture");
    connect(m_button, &QPushButton::clicked, this, &Forgotpswd::buttonClick);

    // Made after the fields and the captcha button exist, because the flow keeps pointers to them
    // from its construction.
    m_flow = new CaptchaSmsFlow(this, m_phoneTF, m_imgTF, m_setImg);
    FormSubmit::onEnter(this, m_button);
    setEndsEditingOnBackgroundTap(true);
    layoutViews();
}

void Forgotpswd::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    // Resize events can come before viewDidLoad has created the fields, so the layout waits until
    // the view is loaded.
    if (isViewLoaded())
        layoutViews();
}

void Forgotpswd::layoutViews()
{
    // Rows are 50 high with 10 between them and 20 at each side: on a 375-wide screen the fields
    // are 335 wide at y 20, 80, 140 and 200, and the 40-high button at 260.
    const int width = this->width() - 40;
    m_phoneTF->setGeometry(20, 20, width, 50);
    m_imgTF->setGeometry(20, 80, width, 50);
    m_NumTF->setGeometry(20, 140, width, 50);
    m_pswdTF->setGeometry(20, 200, width, 50);
    m_button->setGeometry(20, 260, width, 40);
}

void Forgotpswd::sendimgNumberClick()
{
    m_flow->loadCaptcha();
}

void Forgotpswd::sendmesNumberClick()
{
    // The SMS step needs the phone and captcha fields filled; sendSmsOnce returns without a
    // request otherwise.
    m_flow->sendSmsOnce(m_setNum);
}

void Forgotpswd::buttonClick()
{
    // The captcha field is not checked here, since the reset request sends only the phone, the SMS
    // code and the new password.
    if (m_phoneTF->text().isEmpty() || m_NumTF->text().isEmpty() || m_pswdTF->text().isEmpty())
        return;
    // One tap, one request: the button waits for the reply.
    QPointer<Forgotpswd> self(this);
    const ButtonHold::Actions held = ButtonHold::hold(
        m_button,
        [self](const QJsonValue &value) {
            const ApiReply reply(value);
            // A reply that is not an object, or one that comes after the screen is gone, shows no
            // alert.
            if (!self || !reply.isObject())
                return;
            // The alert's handler pops back only for an accepted reset; a refusal gets an empty
            // handler and leaves the form filled for another try.
            AlertController::show(self, QString(), ReplyTip::message(reply), reply.isSuccess() ? [self] {
                if (self && self->navigationController())
                    self->navigationController()->popViewController(true);
            } : AlertController::Handler());
        },
        ReplyTip::failure(this));
    HttpRequest::post(MainApi::url(QStringLiteral("pwd_wangji")), nullptr,
                      {{QStringLiteral("phone"), m_phoneTF->text()},
                       {QStringLiteral("sms_code"), m_NumTF->text()},
                       {QStringLiteral("new_pwd"), m_pswdTF->text()}},
                      held.success, held.failure, this);
}
