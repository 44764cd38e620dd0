#pragma once

#include "platform/ViewController.h"

#include <QPointer>
#include <QString>

class PayMethodTable;

// "选择支付方式": pays an order with Alipay or WeChat Pay. "立即支付" starts the payment and
// the screen returns at once to the screen that opened it; the payment goes on without it,
// and that screen learns whether the order got paid (PayStatusCheck).
class PayFixVC : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString orderid READ orderid WRITE setOrderid)
public:
    explicit PayFixVC(QWidget *parent = nullptr);

    QString orderid() const { return m_orderid; }
    void setOrderid(const QString &orderid) { m_orderid = orderid; }

    // The chosen method: 0 = Alipay, 1 = WeChat Pay.
    int currentRow() const;
    PayMethodTable *tableView() const { return m_tableView; }

    void payButtonClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_orderid;
    PayMethodTable *m_tableView = nullptr;
};
