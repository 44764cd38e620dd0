#pragma once

#include "platform/ViewController.h"

class QLabel;
class QPushButton;

// The balance page: the balance in yuan, given by the opener in `price`, and "提现", which
// opens the withdrawal to a bank card while there is money to withdraw.
class YEMoneyViewController : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString price MEMBER price)
public:
    explicit YEMoneyViewController(QWidget *parent = nullptr);

    // The balance in yuan, as decimal text.
    QString price;

    QLabel *priceLabel() const { return m_priceLabel; }
    QPushButton *txButton() const { return m_txButton; }

    // Whether a balance allows a withdrawal: only its whole yuan count, so "1.50" does and
    // "0.50", "0", "-1" and "abc" do not.
    static bool canWithdraw(const QString &price);
    void txButtonClick();

protected:
    void viewDidLoad() override;

private:
    QLabel *m_priceLabel = nullptr;
    QPushButton *m_txButton = nullptr;
};
