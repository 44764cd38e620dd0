#pragma once

#include "platform/TableViewCell.h"

#include <functional>

class QPushButton;

// The row holding the "立即支付" button, and nothing else.
class PayButtonCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit PayButtonCell(std::function<void()> onPay, QWidget *parent = nullptr);

    QPushButton *payButton() const { return m_button; }
    QAbstractButton *rowControl() const override;

protected:
    void setRow(const QModelIndex &index) override;

private:
    QPushButton *m_button;
};
