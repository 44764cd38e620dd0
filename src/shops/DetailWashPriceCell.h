#pragma once

#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QMetaType>

class QLabel;
class StrikeThroughLabel;

// What one wash-item row shows: the item as the shop sent it ("xc_name", "xc_price",
// "originprice", "xc_id") and whether it is the chosen one.
struct WashItemRow
{
    QJsonObject item;
    bool isSelect = false;
};
Q_DECLARE_METATYPE(WashItemRow)

// A wash item of a washing shop: its name, the price to pay, the price before the discount
// struck through (a blank when there was no discount) and, at the end of the row, the tick
// of the chosen item or the empty tick.
class DetailWashPriceCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("DETAIL_WASH_PRICE");
    static constexpr int RowHeight = 60;

    explicit DetailWashPriceCell(QWidget *parent = nullptr);

    QLabel *typeLabel() const { return m_typeLabel; }
    QLabel *price() const { return m_price; }
    StrikeThroughLabel *realPrice() const { return m_realPrice; }
    bool isSelect() const { return m_isSelect; }
    // The picture at the end of the row: the tick or the empty tick.
    QLabel *accessoryView() const { return m_accessory; }

    // The undiscounted price as the row shows it: the text when its whole-number value is not
    // 0, else one blank.
    static QString originText(const QJsonObject &item);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_typeLabel;
    QLabel *m_price;
    StrikeThroughLabel *m_realPrice;
    QLabel *m_accessory;
    bool m_isSelect = false;
};
