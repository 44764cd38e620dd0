#pragma once

#include "ShopDetailPage.h"

#include <QJsonArray>

class QPushButton;

// A maintenance shop's page ("商铺"): the shop with its oil-change packages, one of them
// chosen (the first until the user taps another), and "立即预约", which books the chosen
// package for the user's car.
class DetailCareViewController : public ShopDetailPage
{
    Q_OBJECT
public:
    explicit DetailCareViewController(QWidget *parent = nullptr);

    QJsonArray jiyouArray() const { return m_jiyouArray; }
    // The chosen package's row in its section, counted from 1 (the first package).
    int whichJiYou() const { return m_whichJiYou; }
    QString car_id() const { return m_carId; }
    QString car_no() const { return m_carNo; }
    QPushButton *yuYueButton() const { return m_yuYueButton; }

    void yuyueClick();

protected:
    void shopArrived(const ShopIndexReply &reply) override;
    QList<ShopDetailRow> sectionRows(int section) const override;
    void didSelectRow(int section, int row) override;
    void registerCells(TableView *table) override;
    QWidget *createBottomBar() override;

private:
    QJsonArray m_jiyouArray;
    int m_whichJiYou = 1;
    QString m_carId;
    QString m_carNo;
    QPushButton *m_yuYueButton = nullptr;
};
