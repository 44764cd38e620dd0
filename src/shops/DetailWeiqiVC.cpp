/*
 * Builds the emissions-treatment shop page. Section 1 shows the one service through serviceRows.
 * The bottom bar's "立即支付" button pushes the "YuYueWQVC" booking screen with the shop's name and
 * id. The button stays disabled until a shop reply with a non-blank id arrives.
 */
#include "DetailWeiqiVC.h"

#include "ShopIndexReply.h"

#include "shell/Screens.h"

#include <QPushButton>

DetailWeiqiVC::DetailWeiqiVC(QWidget *parent)
    : ShopDetailPage(QStringLiteral("店铺详情"), QStringLiteral("weiqi"), parent)
{
    setObjectName(QStringLiteral("DetailWeiqiVC"));
}

QWidget *DetailWeiqiVC::createBottomBar()
{
    QWidget *bar = bottomButtonBar(QStringLiteral("立即支付"), QStringLiteral("yuYueButton"), &m_yuYueButton);
    // The booking needs the shop's id: the button waits for the shop.
    m_yuYueButton->setEnabled(false);
    connect(m_yuYueButton, &QPushButton::clicked, this, &DetailWeiqiVC::yuyueClick);
    return bar;
}

void DetailWeiqiVC::shopArrived(const ShopIndexReply &reply)
{
    // Each reply decides again, so a later reply with a blank id disables the button.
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
    // Checked again at click time, since model() may be absent or its id blank.
    if (!model() || model()->shop_id.trimmed().isEmpty())
        return;
    pushScreen(Screens::create(QStringLiteral("YuYueWQVC"), {{QStringLiteral("shopName"), model()->shop_name},
                                                             {QStringLiteral("shopID"), model()->shop_id}}));
}
