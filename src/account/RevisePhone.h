#pragma once

#include "platform/ViewController.h"

class CaptchaSmsFlow;
class QLineEdit;
class QPushButton;
class StateTitleButton;

// Phone change: the new number proven by a captcha picture and an SMS code. The server answers
// with a new login token, which replaces the session's token; the session then belongs to the
// new number.
class RevisePhone : public ViewController
{
    Q_OBJECT
public:
    explicit RevisePhone(QWidget *parent = nullptr);

    QLineEdit *phoneTF() const { return m_phoneTF; }
    QLineEdit *imgTF() const { return m_imgTF; }
    QLineEdit *NumTF() const { return m_NumTF; }
    StateTitleButton *setImg() const { return m_setImg; }
    StateTitleButton *sendNum() const { return m_sendNum; }
    QPushButton *button() const { return m_button; }

    void sendimgNumberClick();
    void sendmesNumberClick();
    void buttonClick();

protected:
    void viewDidLoad() override;

private:
    QLineEdit *m_phoneTF = nullptr;
    QLineEdit *m_imgTF = nullptr;
    QLineEdit *m_NumTF = nullptr;
    StateTitleButton *m_setImg = nullptr;
    StateTitleButton *m_sendNum = nullptr;
    QPushButton *m_button = nullptr;
    CaptchaSmsFlow *m_flow = nullptr;
};
