/*
 * Builds the help page from the configured service number: a wrapped help text, the number as
 * plain text, and a call button. The button shows only when UrlOpener can make a telephone URL
 * from the number, and a tap reads the number from the settings again and hands it to OutsideLink.
 */
#include "HelpViewController.h"

#include "platform/Theme.h"
#include "platform/UrlOpener.h"
#include "shell/AppConfig.h"
#include "shell/OutsideLink.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HelpViewController::HelpViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("HelpViewController"));
    setTitle(QStringLiteral("帮助中心"));
}

void HelpViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    const QString number = AppConfig::servicePhone();

    auto *help = new QLabel(
        QStringLiteral("在预约、支付、订单或会员方面遇到问题？欢迎致电客服，我们每天 9:00-21:00 为您解答。"), this);
    help->setObjectName(QStringLiteral("helpLabel"));
    help->setWordWrap(true);
    Theme::setRole(help, "cellTitle");

    auto *numberLabel = new QLabel(QStringLiteral("客服电话：") + number, this);
    numberLabel->setObjectName(QStringLiteral("phoneLabel"));
    // Plain text keeps a configured number from being read as markup.
    numberLabel->setTextFormat(Qt::PlainText);
    Theme::setRole(numberLabel, "caption");

    m_callButton = new QPushButton(QStringLiteral("拨打客服电话"), this);
    m_callButton->setObjectName(QStringLiteral("helpButton"));
    m_callButton->setFixedHeight(40);
    Theme::setRole(m_callButton, "roundedBarPicture");
    // An empty telephone URL hides the button, so a number the platform cannot dial offers no
    // call.
    m_callButton->setVisible(!UrlOpener::telephoneUrl(number).isEmpty());
    connect(m_callButton, &QPushButton::clicked, this, &HelpViewController::helpClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 20);
    layout->setSpacing(16);
    layout->addWidget(help);
    layout->addWidget(numberLabel);
    layout->addWidget(m_callButton);
    layout->addStretch(1);
}

void HelpViewController::helpClick()
{
    OutsideLink::call(this, AppConfig::servicePhone());
}
