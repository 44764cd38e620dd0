#pragma once

#include "platform/ViewController.h"

class QLineEdit;
class QPushButton;

// Password change: the current password and a new one. The server answers with a new login
// token, which replaces the session's token; the old one no longer works.
class RevisePawd : public ViewController
{
    Q_OBJECT
public:
    explicit RevisePawd(QWidget *parent = nullptr);

    QLineEdit *oldTF() const { return m_oldTF; }
    QLineEdit *nowTF() const { return m_nowTF; }
    QPushButton *button() const { return m_button; }

    void buttonClick();

protected:
    void viewDidLoad() override;

private:
    QLineEdit *m_oldTF = nullptr;
    QLineEdit *m_nowTF = nullptr;
    QPushButton *m_button = nullptr;
};
