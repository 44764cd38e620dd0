#pragma once

#include "PayMethodListModel.h"

#include "platform/TableView.h"

class QPlainTextEdit;
class QPushButton;

// The grouped table of the payment screens: the method rows with their checkmark, the
// "立即支付" row and, for an insurance order, the mailing-address section above them. A tap
// on a method row chooses it; the WeChat row is blank and passed over while WeChat is not
// installed.
class PayMethodTable : public TableView
{
    Q_OBJECT
public:
    PayMethodTable(bool withAddress, QWidget *parent = nullptr);

    PayMethodListModel *rows() const { return m_rows; }
    // Asks the WeChat bridge again whether WeChat is installed.
    void refreshMethods();

    // The controls of the rows on screen (none while their row is off screen).
    QPushButton *payButton() const;
    QPlainTextEdit *addrField() const;

signals:
    void payTapped();

private:
    PayMethodListModel *m_rows;
};
