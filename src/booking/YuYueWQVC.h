#pragma once

#include "platform/ViewController.h"
#include "shell/MoneyField.h"

class PayStatusCheck;
class QLabel;
class QPushButton;
class FormScrollArea;

// "预约": pays an emissions treatment at a shop. The user types the price the shop asked and
// taps "支付": the order ("order_info_submit" of type "weiqi") is placed and its payment goes
// straight to Alipay, the only method offered. Back from the payment app, the screen asks the
// server whether the order was paid; once it was, "支付成功" and its "确定" return to the first
// screen of the tab.
class YuYueWQVC : public ViewController
{
    Q_OBJECT
    Q_PROPERTY(QString shopName MEMBER m_shopName)
    Q_PROPERTY(QString shopID MEMBER m_shopID)
public:
    static inline const QString Notice = QStringLiteral("*请确保尾气处理已完成");
    // The payment row in use: Alipay, the only one.
    static constexpr int AlipayRow = 1;

    explicit YuYueWQVC(QWidget *parent = nullptr);

    QString shopName() const { return m_shopName; }
    QString shopID() const { return m_shopID; }
    QString orderid() const { return m_orderid; }
    int currentRow() const { return AlipayRow; }

    MoneyField *priceField() const { return m_priceField; }
    QWidget *alipayRow() const { return m_alipayRow; }
    QPushButton *yuYueButton() const { return m_yuYueButton; }
    PayStatusCheck *payCheck() const { return m_payCheck; }

    void yuYUeClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void createTableView();
    QWidget *createAlipayRow(QWidget *parent);
    void ordered(const QString &orderId);
    void paid();

    QString m_shopName;
    QString m_shopID;
    QString m_orderid;
    FormScrollArea *m_tableView = nullptr;
    MoneyField *m_priceField = nullptr;
    QWidget *m_alipayRow = nullptr;
    QPushButton *m_yuYueButton = nullptr;
    PayStatusCheck *m_payCheck;
};
