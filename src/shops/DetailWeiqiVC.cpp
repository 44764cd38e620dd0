#include "DetailWeiqiVC.h"

#include "ShopIndexReply.h"

#include "platform/Theme.h"
#include "shell/Screens.h"

#include <QHBoxLayout>
#include <QPushButton>

DetailWeiqiVC::DetailWeiqiVC(QWidget *parent)
    : ShopDetailPage(QStringLiteral("店铺详情"), QStringLiteral("weiqi"), parent)
{
    setObjectName(QStringLiteral("DetailWeiqiVC"));
}

QWidget *DetailWeiqiVC::createBottomBar()
{
    auto *bar = new QWidget(this);
    bar->setFixedHeight(50);
    m_yuYueButton = new QPushButton(QStringLiteral("立即支付"), bar);
    m_yuYueButton->setObjectName(QStringLiteral("yuYueButton"));
    m_yuYueButton->setFixedHeight(40);
    m_yuYueButton->setCursor(Qt::PointingHandCursor);
    m_yuYueButton->setEnabled(false);
    Theme::setRole(m_yuYueButton, "roundedBarPicture");
    connect(m_yuYueButton, &QPushButton::clicked, this, &DetailWeiqiVC::yuyueClick);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(15, 5, 15, 5);
    layout->addWidget(m_yuYueButton);
    return bar;
}

void DetailWeiqiVC::shopArrived(const ShopIndexReply &reply)
{
    m_yuYueButton->setEnabled(!reply.model.shop_id.trimmed().isEmpty());
}

QList<ShopDetailRow> DetailWeiqiVC::sectionRows(int section) const
{
    if (section == 1)
        return serviceRows(QStringLiteral("尾气治理"));
    return ShopDetailPage::sectionRows(section);
}

void DetailWeiqiVC::yuyueClick()
{
    if (!model() || model()->shop_id.trimmed().isEmpty())
        return;
    pushScreen(Screens::create(QStringLiteral("YuYueWQVC"), {{QStringLiteral("shopName"), model()->shop_name},
                                                             {QStringLiteral("shopID"), model()->shop_id}}));
}
