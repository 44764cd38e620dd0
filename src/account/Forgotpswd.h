#pragma once

#include "platform/ViewController.h"

class CaptchaSmsFlow;
class QLineEdit;
class QPushButton;
class StateTitleButton;

// Password recovery: the phone number proven by a captcha picture and an SMS code, and a
// new password. The session is left alone; the user logs in with the new password.
class Forgotpswd : public ViewController
{
    Q_OBJECT
public:
    explicit Forgotpswd(QWidget *parent = nullptr);

    QLineEdit *phoneTF() const { return m_phoneTF; }
    QLineEdit *imgTF() const { return m_imgTF; }
    QLineEdit *NumTF() const { return m_NumTF; }
    QLineEdit *pswdTF() const { return m_pswdTF; }
    StateTitleButton *setImg() const { return m_setImg; }
    StateTitleButton *setNum() const { return m_setNum; }
    QPushButton *button() const { return m_button; }

    void sendimgNumberClick();
    void sendmesNumberClick();
    void buttonClick();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    QLineEdit *m_phoneTF = nullptr;
    QLineEdit *m_imgTF = nullptr;
    QLineEdit *m_NumTF = nullptr;
    QLineEdit *m_pswdTF = nullptr;
    StateTitleButton *m_setImg = nullptr;
    StateTitleButton *m_setNum = nullptr;
    QPushButton *m_button = nullptr;
    CaptchaSmsFlow *m_flow = nullptr;
};
