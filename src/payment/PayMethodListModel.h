#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

// The rows of a payment-method table: optionally the mailing-address section (its title and
// the address row) above the method rows ("支付宝" and "微信支付") and the row of the
// "立即支付" button. While WeChat cannot take the payment its row stays in place, blank and
// not tappable.
//
// The chosen method is kept here: 0 = Alipay, 1 = WeChat Pay; Alipay to begin with, and
// again whenever the WeChat row goes blank. So are the address as typed and whether the
// button waits for a payment request, so that a reused cell shows them.
class PayMethodListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Method { Alipay = 0, WeChatPay = 1 };
    enum Kind { SectionTitle, Address, MethodRow, PayButtonRow };
    enum Role {
        KindRole = Qt::UserRole + 1,
        MethodRole,
        DetailRole,
        PictureRole,
        AddressRole,
        ButtonEnabledRole,
    };

    PayMethodListModel(bool withAddress, QObject *parent = nullptr);

    // Whether the WeChat row shows its texts and can be chosen.
    void setWeChatOffered(bool offered);
    bool isWeChatOffered() const { return m_weChatOffered; }

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int method);
    QString address() const { return m_address; }
    void setAddress(const QString &address);
    void setButtonEnabled(bool enabled);
    bool isButtonEnabled() const { return m_buttonEnabled; }

    // The row of a kind (the first one), or -1.
    int rowOf(Kind kind, int method = -1) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static inline const QString AddressTitle = QStringLiteral("请填写保险单邮寄地址");

private:
    struct Row
    {
        Kind kind;
        int method;
    };
    void changed(Kind kind, int role);

    bool m_withAddress;
    bool m_weChatOffered = false;
    int m_currentRow = Alipay;
    QString m_address;
    bool m_buttonEnabled = true;
    QList<Row> m_rows;
};
