#include "YEMoneyViewController.h"

#include "TiXianViewController.h"

#include "platform/Theme.h"
#include "shell/LoginGate.h"
#include "shell/Json.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

YEMoneyViewController::YEMoneyViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("YEMoneyViewController"));
    setTitle(QStringLiteral("余额"));
}

void YEMoneyViewController::viewDidLoad()
{
    setBackgroundColor(Theme::color(Theme::BalanceGround));

    auto *caption = new QLabel(QStringLiteral("账户余额（元）"), this);
    caption->setObjectName(QStringLiteral("captionLabel"));
    Theme::setRole(caption, "caption");

    m_priceLabel = new QLabel(QStringLiteral("¥") + price, this);
    m_priceLabel->setObjectName(QStringLiteral("priceLabel"));
    m_priceLabel->setTextFormat(Qt::PlainText);
    Theme::setRole(m_priceLabel, "balance");

    m_txButton = new QPushButton(QStringLiteral("提现"), this);
    m_txButton->setObjectName(QStringLiteral("txButton"));
    m_txButton->setFixedHeight(40);
    Theme::setRole(m_txButton, "roundedBarPicture");
    connect(m_txButton, &QPushButton::clicked, this, &YEMoneyViewController::txButtonClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 40, 20, 20);
    layout->setSpacing(16);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
    layout->addWidget(m_priceLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(m_txButton);
    layout->addStretch(1);
}

bool YEMoneyViewController::canWithdraw(const QString &price)
{
    return Json::integer(QJsonValue(price)) > 0;
}

void YEMoneyViewController::txButtonClick()
{
    if (!canWithdraw(price))
        return;
    LoginGate::push(this, new TiXianViewController);
}
