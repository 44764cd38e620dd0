/*
 * Builds one quoted-cover row. setRow turns the row's variant map back into a JSON object, and
 * loadDataFromDict fills the name, amount and quoted price from it, showing the waiver badge only
 * when hasWaiver allows. The quoted price spans both grid rows on the right. Column 1 takes the
 * spare width, so the badge sits just after the name.
 */
#include "DetailBaoXianCell.h"

#include "platform/Labels.h"
#include "shell/Json.h"

#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>

DetailBaoXianCell::DetailBaoXianCell(QWidget *parent) : TableViewCell(parent)
{
    m_baoxianName = Labels::plain(QStringLiteral("baoxianName"), "cellTitle", this);
    m_mianpei = Labels::plain(QStringLiteral("mianpei"), "waiverBadge", this);
    m_mianpei->setText(QStringLiteral("不计免赔"));
    m_mianpei->setAttribute(Qt::WA_StyledBackground);
    m_price = Labels::plain(QStringLiteral("price"), "caption", this);
    m_payPrice = Labels::plain(QStringLiteral("payPrice"), "price", this);
    m_payPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(15, 6, 15, 6);
    grid->setHorizontalSpacing(8);
    grid->addWidget(m_baoxianName, 0, 0);
    grid->addWidget(m_mianpei, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_price, 1, 0, 1, 2);
    grid->addWidget(m_payPrice, 0, 2, 2, 1);
    grid->setColumnStretch(1, 1);
}

bool DetailBaoXianCell::hasWaiver(const QJsonValue &quote)
{
    const QString waiver = Json::text(quote, QStringLiteral("mianpei"));
    // A missing or empty value hides the badge without any conversion; otherwise the text is
    // converted with Json::integer and any nonzero result shows it.
    return !waiver.isEmpty() && Json::integer(QJsonValue(waiver)) != 0;
}

void DetailBaoXianCell::loadDataFromDict(const QJsonValue &quote)
{
    m_baoxianName->setText(Json::text(quote, QStringLiteral("name")));
    m_price->setText(Json::text(quote, QStringLiteral("price")));
    m_payPrice->setText(Json::text(quote, QStringLiteral("baojia")));
    m_mianpei->setVisible(hasWaiver(quote));
}

void DetailBaoXianCell::setRow(const QModelIndex &index)
{
    loadDataFromDict(QJsonObject::fromVariantMap(index.data(Qt::UserRole).toMap()));
}
