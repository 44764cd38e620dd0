#pragma once

#include "ShopDetailPage.h"

// An annual-inspection shop's page ("商铺"): the shop, its one service "审车" under "服务项目",
// and its description under "详情". Nothing is ordered here.
class DetailAnnually : public ShopDetailPage
{
    Q_OBJECT
public:
    explicit DetailAnnually(QWidget *parent = nullptr);

protected:
    QList<ShopDetailRow> sectionRows(int section) const override;
};
