/*
 * Draws one wash-item row of the washing shop page. setRow reads the WashItemRow stored under
 * ShopDetailRows::ValueRole and fills in the name, the price to pay, the struck-through original
 * price and the tick picture. The constructor fixes the widths of both price columns and of the
 * tick, so only the name's column stretches.
 */
#include "DetailWashPriceCell.h"

#include "ShopDetailRows.h"
#include "StrikeThroughLabel.h"

#include "platform/Image.h"
#include "platform/Labels.h"
#include "platform/Theme.h"
#include "shell/Json.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// Both the tick label's fixed size and the size the tick picture is requested at.
constexpr QSize PriceTickSize(20, 20);
// The prices stand in columns of their own, right-aligned, so that every row's price lines
// up with the others however long the item's name or its prices are.
constexpr int PriceWidth = 72;
constexpr int OriginWidth = 56;
} // namespace

DetailWashPriceCell::DetailWashPriceCell(QWidget *parent)
    : TableViewCell(parent), m_typeLabel(Labels::plain(QStringLiteral("typeLabel"), "cellTitle", this)),
      m_price(Labels::plain(QStringLiteral("price"), "price", this)), m_realPrice(new StrikeThroughLabel(this)),
      m_accessory(new QLabel(this))
{
    setObjectName(ReuseIdentifier);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_typeLabel->setWordWrap(true);
    m_price->setFixedWidth(PriceWidth);
    m_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_realPrice->setFixedWidth(OriginWidth);
    m_realPrice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_realPrice->setObjectName(QStringLiteral("realPrice"));
    m_realPrice->setLineColor(Qt::darkGray);
    Theme::setRole(m_realPrice, "caption");
    m_accessory->setObjectName(QStringLiteral("accessoryView"));
    m_accessory->setFixedSize(PriceTickSize);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(10);
    // Stretch 1 gives the name all the width the fixed columns leave. With word wrap on, a long
    // name takes more lines instead of pushing the prices aside.
    layout->addWidget(m_typeLabel, 1);
    layout->addWidget(m_price);
    layout->addWidget(m_realPrice);
    layout->addWidget(m_accessory);
}

QString DetailWashPriceCell::originText(const QJsonObject &item)
{
    const QString origin = Json::text(item, QStringLiteral("originprice"));
    // An original price whose whole-number value is 0 shows a single blank instead of a
    // struck-through zero.
    return Json::integer(item.value(QStringLiteral("originprice"))) != 0 ? origin : QStringLiteral(" ");
}

void DetailWashPriceCell::setRow(const QModelIndex &index)
{
    const WashItemRow row = index.data(ShopDetailRows::ValueRole).value<WashItemRow>();
    m_typeLabel->setText(Json::text(row.item, QStringLiteral("xc_name")));
    m_price->setText(Json::text(row.item, QStringLiteral("xc_price")));
    m_realPrice->setText(originText(row.item));
    // The stored flag, the tick picture and the accessible description below all follow the row's
    // isSelect.
    m_isSelect = row.isSelect;
    m_accessory->setPixmap(Image::named(m_isSelect ? QStringLiteral("chooseYes") : QStringLiteral("chooseNo"), PriceTickSize));
    // Assistive technology hears the item's name, and the description tells whether it is chosen.
    setAccessibleName(m_typeLabel->text());
    setAccessibleDescription(m_isSelect ? QStringLiteral("已选择") : QStringLiteral("未选择"));
}
