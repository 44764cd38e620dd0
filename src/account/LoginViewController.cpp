/*
 * Builds the login form and opens a session from its reply. viewDidLoad lays out a logo, phone and
 * password fields, the login button and links to registration and password recovery. loginClick
 * holds the button, notes the current session id and posts the credentials through LastingRequest,
 * whose callbacks get the screen only while it still exists. loginReplied lets SessionReply decide
 * whether the session opens, then shows a refusal or returns to the root.
 */
#include "LoginViewController.h"

#include "Forgotpswd.h"
#include "SessionReply.h"
#include "TextFieldViews.h"
#include "ZhuCeViewController.h"

#include "platform/AlertController.h"
#include "platform/FormSubmit.h"
#include "platform/Image.h"
#include "platform/NavigationController.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LoginViewController::LoginViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("LoginViewController"));
    setTitle(QStringLiteral("登录"));
}

void LoginViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("logoImageView"));
    logo->setFixedSize(80, 80);
    logo->setScaledContents(true);
    logo->setPixmap(Image::named(QStringLiteral("AppIcon"), logo->size()));

    m_username = new QLineEdit(this);
    m_username->setObjectName(QStringLiteral("username"));
    m_username->setPlaceholderText(QStringLiteral("请输入手机号"));
    // The dialable-characters hint asks input methods that support it for a phone keypad.
    m_username->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    TextFieldViews::setLeftImage(m_username, QStringLiteral("newphone"));

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setPlaceholderText(QStringLiteral("请输入密码"));
    m_password->setEchoMode(QLineEdit::Password);
    TextFieldViews::setLeftImage(m_password, QStringLiteral("yanzhengma"));

    for (QLineEdit *field : {m_username, m_password}) {
        // The placeholder doubles as the accessible name, so each field is read out by what it
        // asks for.
        field->setAccessibleName(field->placeholderText());
        field->setMinimumHeight(44);
        Theme::setRole(field, "underlined");
    }

    m_loginButton = new QPushButton(QStringLiteral("登录"), this);
    m_loginButton->setObjectName(QStringLiteral("loginButton"));
    m_loginButton->setMinimumHeight(44);
    Theme::setRole(m_loginButton, "primary");
    connect(m_loginButton, &QPushButton::clicked, this, &LoginViewController::loginClick);

    auto *zhuce = new QPushButton(QStringLiteral("快速注册"), this);
    zhuce->setObjectName(QStringLiteral("zhuceButton"));
    auto *forgot = new QPushButton(QStringLiteral("忘记密码？"), this);
    forgot->setObjectName(QStringLiteral("findPasdButton"));
    for (QPushButton *link : {zhuce, forgot}) {
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        Theme::setRole(link, "link");
    }
    connect(zhuce, &QPushButton::clicked, this, &LoginViewController::zhuceClick);
    connect(forgot, &QPushButton::clicked, this, &LoginViewController::findPasd);

    auto *links = new QHBoxLayout;
    links->addWidget(zhuce);
    links->addStretch(1);
    links->addWidget(forgot);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(25, 30, 25, 20);
    layout->setSpacing(14);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(m_username);
    layout->addWidget(m_password);
    layout->addSpacing(16);
    layout->addWidget(m_loginButton);
    layout->addLayout(links);
    layout->addStretch(1);

    FormSubmit::onEnter(this, m_loginButton);
}

void LoginViewController::mousePressEvent(QMouseEvent *event)
{
    // A press on the background ends editing in the fields before the base class handles it.
    endEditing();
    ViewController::mousePressEvent(event);
}

void LoginViewController::loginClick()
{
    const QString phone = m_username->text();
    const QString pwd = m_password->text();
    // An empty phone or password sends nothing and leaves the button enabled.
    if (phone.isEmpty() || pwd.isEmpty())
        return;
    // One tap, one login: the button waits for the reply. The session opens even when the
    // screen has been left meanwhile (only the alert and the return to the root need it), but
    // not once the person has logged out, logged in or registered since.
    const ButtonHold::Release release = ButtonHold::hold(m_loginButton);
    // Captured by value into the callback, so the reply is checked against the session as it was
    // at sending.
    const Session::Id sent = Session::current();
    LastingRequest::post(
        MainApi::url(QStringLiteral("login_user")), this, this,
        {{QStringLiteral("user"), phone}, {QStringLiteral("pwd"), pwd}},
        [release, sent, phone](const QJsonValue &value, LoginViewController *login) {
            // Released first, so the button is usable again even when the screen is gone and
            // nothing else follows.
            release();
            loginReplied(login, value, sent, phone);
        },
        [release](const HttpError &error, LoginViewController *login) {
            release();
            if (login)
                ReplyTip::failure(login)(error);
        });
}

void LoginViewController::loginReplied(LoginViewController *login, const QJsonValue &value, Session::Id sent,
                                       const QString &phone)
{
    // Called before the null check: whether the session opens is decided whether or not the screen
    // still exists.
    const SessionReply::Outcome outcome = SessionReply::open(ApiReply(value), sent, phone);
    if (!login)
        return;
    // A non-empty refusal wins; only without one can an opened session return to the root.
    if (!outcome.refusal.isEmpty()) {
        AlertController::show(login, QStringLiteral("登录失败"), outcome.refusal);
        return;
    }
    NavigationController *navigation = login->navigationController();
    // No navigation controller, or an outcome that neither refused nor opened, leaves the screen
    // as it is.
    if (outcome.opened && navigation)
        navigation->popToRootViewController(true);
}

void LoginViewController::zhuceClick()
{
    // Registration goes through LoginGate rather than a plain push.
    LoginGate::push(this, new ZhuCeViewController);
}

void LoginViewController::findPasd()
{
    // Without a navigation controller no recovery screen is created.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(new Forgotpswd, true);
}
