/*
 * Implements the pay row: a fixed-height button that calls the callback given at construction and
 * is enabled or disabled from the model on each setRow.
 */
#include "PayButtonCell.h"

#include "PayMethodListModel.h"

#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QPushButton>

PayButtonCell::PayButtonCell(std::function<void()> onPay, QWidget *parent) : TableViewCell(parent)
{
    m_button = new QPushButton(QStringLiteral("立即支付"), this);
    m_button->setObjectName(QStringLiteral("payButton"));
    m_button->setAccessibleName(m_button->text());
    m_button->setFixedHeight(40);
    Theme::setRole(m_button, "payNow");
    connect(m_button, &QPushButton::clicked, this, [onPay = std::move(onPay)] {
        // An empty callback makes the click do nothing.
        if (onPay)
            onPay();
    });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 10, 15, 10);
    layout->addWidget(m_button);
}

QAbstractButton *PayButtonCell::rowControl() const
{
    return m_button;
}

void PayButtonCell::setRow(const QModelIndex &index)
{
    // The model turns this off while a payment request is running, so the button greys out until
    // that request ends.
    m_button->setEnabled(index.data(PayMethodListModel::ButtonEnabledRole).toBool());
}
