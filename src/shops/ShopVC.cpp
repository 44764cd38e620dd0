/*
 * Shows the franchise page: viewDidLoad puts the apply button in the navigation bar and then lays
 * out the page's text. A tap on the button hands a new ShenQing form to LoginGate::push.
 */
#include "ShopVC.h"

#include "ShenQing.h"

#include "platform/NavigationItem.h"
#include "platform/TextView.h"
#include "shell/LoginGate.h"

#include <QPushButton>
#include <QVBoxLayout>

ShopVC::ShopVC(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ShopVC"));
    setTitle(QStringLiteral("我要加盟"));
}

void ShopVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    createNavi();
    createUI();
}

void ShopVC::createNavi()
{
    m_applyButton = new QPushButton(QStringLiteral("申请"));
    m_applyButton->setObjectName(QStringLiteral("applyButton"));
    m_applyButton->setFixedSize(40, 40);
    m_applyButton->setFlat(true);
    m_applyButton->setCursor(Qt::PointingHandCursor);
    connect(m_applyButton, &QPushButton::clicked, this, &ShopVC::postClick);
    navigationItem()->setRightItem(m_applyButton);
}

void ShopVC::createUI()
{
    m_textView = new TextView(QStringLiteral("岚舟养车"), 17, this);
    m_textView->setObjectName(QStringLiteral("textView"));
    // The text view takes the page's title as its accessible name.
    m_textView->setAccessibleName(title());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    // Side margins of 10 points and none at the top or bottom.
    layout->addWidget(m_textView);
}

void ShopVC::postClick()
{
    // Each tap builds a fresh ShenQing page and passes it to LoginGate::push together with this
    // page.
    LoginGate::push(this, new ShenQing);
}
