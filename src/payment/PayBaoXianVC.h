#pragma once

#include "PayMethodViewController.h"

#include <QString>

// "支付": pays an insurance order with Alipay or WeChat Pay and asks for the mailing address
// of the policy. An address of more than five characters (spaces at either end not counted)
// lets "立即支付" start the payment and return at once to the opener; a shorter one says
// "请填写正确地址".
class PayBaoXianVC : public PayMethodViewController
{
    Q_OBJECT
    Q_PROPERTY(QString bookid READ bookid WRITE setBookid)
public:
    explicit PayBaoXianVC(QWidget *parent = nullptr);

    QString bookid() const { return m_bookid; }
    void setBookid(const QString &bookid) { m_bookid = bookid; }

    void payButtonClick() override;

    static constexpr int MinimumAddressLength = 6;
    static inline const QString AddressMessage = QStringLiteral("请填写正确地址");

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void focusAddress();

    QString m_bookid;
};
