#pragma once

#include "platform/ViewController.h"
#include "shell/Session.h"

class QLineEdit;
class QPushButton;

// The login screen: phone number and password. A login the server accepts opens the session
// and returns to the root screen of the tab the screen was pushed on. It also leads to
// registration and password recovery.
class LoginViewController : public ViewController
{
    Q_OBJECT
public:
    explicit LoginViewController(QWidget *parent = nullptr);

    QLineEdit *username() const { return m_username; }
    QLineEdit *password() const { return m_password; }
    QPushButton *loginButton() const { return m_loginButton; }

    void loginClick();
    void zhuceClick();
    void findPasd();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // login: the screen, or null once it has been left; sent: the login when it was sent.
    static void loginReplied(LoginViewController *login, const QJsonValue &value, Session::Id sent,
                             const QString &phone);

    QLineEdit *m_username = nullptr;
    QLineEdit *m_password = nullptr;
    QPushButton *m_loginButton = nullptr;
};
