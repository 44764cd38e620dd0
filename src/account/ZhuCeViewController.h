#pragma once

#include "platform/ViewController.h"
#include "shell/Session.h"

#include <QtGlobal>

class ApiReply;
class CaptchaSmsFlow;
class QLineEdit;
class QPushButton;
class RepeatingTimer;
class StateTitleButton;

// The registration screen: phone number proven by a captcha picture and an SMS code, the
// password typed twice, an optional referral code, and the agreement tick that must stay
// ticked for the submit button to work. A registration the server accepts opens the session
// and returns to the root screen of the tab.
class ZhuCeViewController : public ViewController
{
    Q_OBJECT
public:
    // The SMS countdown's tick. Tests lengthen it and drive the clock with timer()->fire().
    static inline int countdownIntervalMs = 1000;

    explicit ZhuCeViewController(QWidget *parent = nullptr);

    QLineEdit *phone() const { return m_phone; }
    QLineEdit *imgNumber() const { return m_imgNumber; }
    QLineEdit *mesNumber() const { return m_mesNumber; }
    QLineEdit *passwordOne() const { return m_passwordOne; }
    QLineEdit *passwordTwo() const { return m_passwordTwo; }
    QLineEdit *tuiGuang() const { return m_tuiGuang; }
    QPushButton *argerButton() const { return m_argerButton; }
    QPushButton *yesButton() const { return m_yesButton; }
    StateTitleButton *sendimgNumber() const { return m_sendimgNumber; }
    StateTitleButton *sendmesNumber() const { return m_sendmesNumber; }
    RepeatingTimer *timer() const { return m_timer; }
    qint32 ss() const { return m_ss; }

    void sendimgNumberClick();
    void sendmesNumberClick();
    void timerAction();
    void argerButtonClick();
    void xieyiButtonClick();
    void yesButtonClick();

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void initUI();
    // screen: the registration screen, or null once it has been left; sent: the login when the
    // registration was sent.
    static void tip(ZhuCeViewController *screen, const ApiReply &reply, Session::Id sent, const QString &phone);

    QLineEdit *m_phone = nullptr;
    QLineEdit *m_imgNumber = nullptr;
    QLineEdit *m_mesNumber = nullptr;
    QLineEdit *m_passwordOne = nullptr;
    QLineEdit *m_passwordTwo = nullptr;
    QLineEdit *m_tuiGuang = nullptr;
    QPushButton *m_argerButton = nullptr;
    QPushButton *m_yesButton = nullptr;
    StateTitleButton *m_sendimgNumber = nullptr;
    StateTitleButton *m_sendmesNumber = nullptr;
    CaptchaSmsFlow *m_flow = nullptr;
    RepeatingTimer *m_timer = nullptr;
    qint32 m_ss = 0;
};
