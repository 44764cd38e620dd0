#pragma once

#include "PayMethodViewController.h"

#include <QString>

// "选择支付方式": pays an order with Alipay or WeChat Pay. "立即支付" starts the payment and
// the screen returns at once to the screen that opened it; the payment goes on without it,
// and that screen learns whether the order got paid (PayStatusCheck).
class PayFixVC : public PayMethodViewController
{
    Q_OBJECT
    Q_PROPERTY(QString orderid READ orderid WRITE setOrderid)
public:
    explicit PayFixVC(QWidget *parent = nullptr);

    QString orderid() const { return m_orderid; }
    void setOrderid(const QString &orderid) { m_orderid = orderid; }

    void payButtonClick() override;

private:
    QString m_orderid;
};
