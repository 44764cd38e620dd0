#pragma once

#include "ShopDetailPage.h"

class QPushButton;

// An emissions-treatment shop's page ("店铺详情"): the shop, its one service "尾气治理" under
// "服务项目", its description under "详情", and "立即支付", which opens the emissions booking
// for this shop. The button waits for the shop: the booking needs the shop's id.
class DetailWeiqiVC : public ShopDetailPage
{
    Q_OBJECT
public:
    explicit DetailWeiqiVC(QWidget *parent = nullptr);

    QPushButton *yuYueButton() const { return m_yuYueButton; }

    void yuyueClick();

protected:
    void shopArrived(const ShopIndexReply &reply) override;
    QList<ShopDetailRow> sectionRows(int section) const override;
    QWidget *createBottomBar() override;

private:
    QPushButton *m_yuYueButton = nullptr;
};
