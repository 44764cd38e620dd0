/*
 * Builds the maintenance shop page on top of ShopDetailPage. A shop reply fills the car and the
 * oil-change packages, and sectionRows turns the packages into the rows of section 1. A tap there
 * moves the choice, and the bottom bar's button pushes the booking screen with the chosen package
 * and the car. The choice is a row number counted from 1, and sectionRows, didSelectRow and
 * yuyueClick all read it.
 */
#include "DetailCareViewController.h"

#include "JiYouCell.h"
#include "ShopIndexReply.h"

#include "platform/TableView.h"
#include "shell/Json.h"
#include "shell/Screens.h"

#include <QPushButton>

DetailCareViewController::DetailCareViewController(QWidget *parent)
    : ShopDetailPage(QStringLiteral("商铺"), QStringLiteral("baoyang"), parent)
{
    setObjectName(QStringLiteral("DetailCareViewController"));
}

QWidget *DetailCareViewController::createBottomBar()
{
    // bottomButtonBar makes the button and stores it in m_yuYueButton, so the connect below has a
    // button to use.
    QWidget *bar = bottomButtonBar(QStringLiteral("立即预约"), QStringLiteral("yuYueButton"), &m_yuYueButton);
    connect(m_yuYueButton, &QPushButton::clicked, this, &DetailCareViewController::yuyueClick);
    return bar;
}

void DetailCareViewController::registerCells(TableView *table)
{
    table->registerCell(JiYouCell::ReuseIdentifier, JiYouCell::RowHeight, [] { return new JiYouCell; });
}

void DetailCareViewController::shopArrived(const ShopIndexReply &reply)
{
    m_carId = reply.car_id;
    m_carNo = reply.car_no;
    // The packages are replaced as a whole, but m_whichJiYou is kept, which is why yuyueClick
    // checks it against the new size.
    m_jiyouArray = reply.jiyouList;
}

QList<ShopDetailRow> DetailCareViewController::sectionRows(int section) const
{
    if (section != 1)
        return ShopDetailPage::sectionRows(section);
    QList<ShopDetailRow> rows{titleRow(QStringLiteral("选择机油套餐"))};
    for (int i = 0; i < m_jiyouArray.size(); ++i) {
        const QJsonObject package = Json::object(m_jiyouArray.at(i));
        // Row 0 of the section is the title, so package i sits at row i + 1. With m_whichJiYou at
        // 2, the second package (i 1) is the chosen one. The last field is true only for the first
        // package.
        const JiYouRow row{package, i + 1 == m_whichJiYou, i == 0};
        rows.append({JiYouCell::ReuseIdentifier, JiYouCell::RowHeight,
                     Json::text(package, QStringLiteral("jiyou_name")), QVariant::fromValue(row),
                     row.chosen ? Qt::Checked : Qt::Unchecked});
    }
    return rows;
}

void DetailCareViewController::didSelectRow(int section, int row)
{
    // Row 0 is the section title and not a package.
    if (section != 1 || row < 1)
        return;
    m_whichJiYou = row;
    reloadData();
}

void DetailCareViewController::yuyueClick()
{
    // Nothing to book without a package, or when the choice lies outside the list (a later
    // reply may bring fewer packages).
    if (m_whichJiYou < 1 || m_whichJiYou > m_jiyouArray.size() || !model())
        return;
    pushScreen(Screens::create(QStringLiteral("YuYueViewController"),
                               {{QStringLiteral("shopName"), model()->shop_name},
                                {QStringLiteral("shopID"), model()->shop_id},
                                {QStringLiteral("jiYouDict"), Json::object(m_jiyouArray.at(m_whichJiYou - 1))},
                                {QStringLiteral("car_id"), m_carId},
                                {QStringLiteral("car_no"), m_carNo}}));
}
