/*
 * Builds the password-change form and sends it. Two hidden-text fields sit above a confirm button,
 * and Enter in the form presses that button. The click hands both passwords and the session's
 * token to CredentialChange under "pwd_modify".
 */
#include "RevisePawd.h"

#include "CredentialChange.h"

#include "platform/FormField.h"
#include "platform/FormSubmit.h"
#include "platform/Theme.h"
#include "shell/IsLogin.h"

#include <QLineEdit>
#include <QPushButton>

RevisePawd::RevisePawd(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("RevisePawd"));
    setTitle(QStringLiteral("修改密码"));
}

void RevisePawd::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    m_oldTF = FormField::make(this, "oldTF", QStringLiteral("原密码"), "boxed");
    m_oldTF->setEchoMode(QLineEdit::Password);
    m_nowTF = FormField::make(this, "nowTF", QStringLiteral("新密码"), "boxed");
    m_nowTF->setEchoMode(QLineEdit::Password);

    m_button = new QPushButton(QStringLiteral("确认修改"), this);
    m_button->setObjectName(QStringLiteral("button"));
    Theme::setRole(m_button, "barPicture");
    connect(m_button, &QPushButton::clicked, this, &RevisePawd::buttonClick);

    FormField::stack(this, {m_oldTF, m_nowTF}, m_button);
    FormSubmit::onEnter(this, m_button);
    setEndsEditingOnBackgroundTap(true);
}

void RevisePawd::buttonClick()
{
    // Nothing is sent while either field is empty, and nothing is said about it.
    if (m_oldTF->text().isEmpty() || m_nowTF->text().isEmpty())
        return;
    // The token is IsLogin's username field. The button goes to CredentialChange along with the
    // request.
    CredentialChange::send(this, m_button, QStringLiteral("pwd_modify"),
                           {{QStringLiteral("token"), IsLogin::sharedManager()->username},
                            {QStringLiteral("old_pwd"), m_oldTF->text()},
                            {QStringLiteral("new_pwd"), m_nowTF->text()}});
}
