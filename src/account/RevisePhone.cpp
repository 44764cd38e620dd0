/*
 * Builds the phone-change form and sends it. It holds the new number, a picture code and an SMS
 * code, each field with its action button on the right where it has one. The picture button and
 * the SMS button each hand their work to one CaptchaSmsFlow, which is built over the number field,
 * the picture-code field and the picture button. The confirm click sends the number, the SMS code
 * and the session's token under "modify_user_phone".
 */
#include "RevisePhone.h"

#include "CaptchaSmsFlow.h"
#include "CredentialChange.h"
#include "StateTitleButton.h"
#include "TextFieldViews.h"

#include "platform/FormField.h"
#include "platform/FormSubmit.h"
#include "platform/Theme.h"
#include "shell/IsLogin.h"

#include <QLineEdit>
#include <QPushButton>

RevisePhone::RevisePhone(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("RevisePhone"));
    setTitle(QStringLiteral("修改手机号"));
}

void RevisePhone::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    m_phoneTF = FormField::make(this, "phoneTF", QStringLiteral("新手机号"), "boxed");

    m_imgTF = FormField::make(this, "imgTF", QStringLiteral("图片验证码"), "boxed");
    m_setImg = CaptchaSmsFlow::makeButton(QStringLiteral("发送验证码"));
    m_setImg->setObjectName(QStringLiteral("setImg"));
    // Both buttons read "发送验证码"; assistive technology tells them apart by what they send.
    m_setImg->setAccessibleName(QStringLiteral("获取图片验证码"));
    connect(m_setImg, &QPushButton::clicked, this, &RevisePhone::sendimgNumberClick);
    TextFieldViews::setRightView(m_imgTF, m_setImg);

    m_NumTF = FormField::make(this, "NumTF", QStringLiteral("验证码"), "boxed");
    m_sendNum = CaptchaSmsFlow::makeButton(QStringLiteral("发送验证码"));
    m_sendNum->setObjectName(QStringLiteral("sendNum"));
    // While the button is disabled, StateTitleButton shows "已发送" in place of "发送验证码".
    m_sendNum->setDisabledTitle(QStringLiteral("已发送"));
    m_sendNum->setAccessibleName(QStringLiteral("发送短信验证码"));
    connect(m_sendNum, &QPushButton::clicked, this, &RevisePhone::sendmesNumberClick);
    TextFieldViews::setRightView(m_NumTF, m_sendNum);

    m_button = new QPushButton(QStringLiteral("确认修改"), this);
    m_button->setObjectName(QStringLiteral("button"));
    Theme::setRole(m_button, "barPicture");
    connect(m_button, &QPushButton::clicked, this, &RevisePhone::buttonClick);

    // The flow can only be built after the picture button exists, because it takes that button.
    // The SMS button reaches the flow only through sendmesNumberClick, on each click.
    m_flow = new CaptchaSmsFlow(this, m_phoneTF, m_imgTF, m_setImg);
    FormField::stack(this, {m_phoneTF, m_imgTF, m_NumTF}, m_button);
    FormSubmit::onEnter(this, m_button);
    setEndsEditingOnBackgroundTap(true);
}

void RevisePhone::sendimgNumberClick()
{
    m_flow->loadCaptcha();
}

void RevisePhone::sendmesNumberClick()
{
    // If the flow disables m_sendNum, its title turns to "已发送" at once.
    m_flow->sendSmsOnce(m_sendNum);
}

void RevisePhone::buttonClick()
{
    // All three fields must be filled before anything is sent.
    if (m_phoneTF->text().isEmpty() || m_imgTF->text().isEmpty() || m_NumTF->text().isEmpty())
        return;
    // The session belongs to the number that was sent, whatever the field holds by the reply.
    const QString phone = m_phoneTF->text();
    // Unlike RevisePawd, this call also passes the number as a last argument.
    CredentialChange::send(this, m_button, QStringLiteral("modify_user_phone"),
                           {{QStringLiteral("token"), IsLogin::sharedManager()->username},
                            {QStringLiteral("new_user"), phone},
                            {QStringLiteral("sms_code"), m_NumTF->text()}},
                           phone);
}
