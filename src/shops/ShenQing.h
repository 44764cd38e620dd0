#pragma once

#include "platform/ViewController.h"

class QLabel;
class QLineEdit;
class QPushButton;
class Switch;

// The franchise application form: name, phone, address and whether the applicant already has
// a shop. "提交" checks the fields and sends the application; on success the form closes,
// otherwise it stays with what was typed.
class ShenQing : public ViewController
{
    Q_OBJECT
public:
    explicit ShenQing(QWidget *parent = nullptr);

    QLineEdit *name() const { return m_name; }
    QLineEdit *phone() const { return m_phone; }
    QLineEdit *adress() const { return m_adress; }
    QLabel *haveLabel() const { return m_haveLabel; }
    Switch *haveSwitch() const { return m_haveSwitch; }
    QPushButton *postButton() const { return m_postButton; }

    // Whether the three fields may be sent: a name, an 11-digit phone number and an address.
    static bool isValid(const QString &name, const QString &phone, const QString &address);

protected:
    void viewDidLoad() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void loadForm();
    void switchClick();
    void buttonClick();
    void submitted(bool accepted);

    QLineEdit *m_name = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_adress = nullptr;
    QLabel *m_haveLabel = nullptr;
    Switch *m_haveSwitch = nullptr;
    QPushButton *m_postButton = nullptr;
    // The applicant's answer to "has a shop", flipped by each press of the switch.
    bool m_hasShop = true;
};
