#pragma once

#include "platform/ViewController.h"

class QLineEdit;
class QPushButton;

// The withdrawal of the balance to a bank card: card number, the account holder's name and a
// phone number, checked before anything is sent. The form keeps what was typed until it is
// left.
class TiXianViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int MinimumCardDigits = 15;
    static constexpr int MinimumNameLength = 2;
    static constexpr int PhoneDigits = 11;

    explicit TiXianViewController(QWidget *parent = nullptr);

    QLineEdit *cardTF() const { return m_cardTF; }
    QLineEdit *nameTF() const { return m_nameTF; }
    QLineEdit *phoneTF() const { return m_phoneTF; }
    QPushButton *button() const { return m_button; }

    // A card number of at least 15 digits, a name of at least two characters and a phone
    // number of exactly 11 digits; spaces between digits are allowed, any other character is
    // not.
    static bool isFilledIn(const QString &card, const QString &name, const QString &phone);
    // "卡号%1姓名%2手机号%3" with the texts as typed.
    static QString tixianTo(const QString &card, const QString &name, const QString &phone);

    void buttonClick();

protected:
    void viewDidLoad() override;

private:
    void replied(const QJsonValue &value);

    QLineEdit *m_cardTF = nullptr;
    QLineEdit *m_nameTF = nullptr;
    QLineEdit *m_phoneTF = nullptr;
    QPushButton *m_button = nullptr;
};
