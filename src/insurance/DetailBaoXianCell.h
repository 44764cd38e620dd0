#pragma once

#include "platform/TableViewCell.h"

class QLabel;

// A quoted cover of an insurance order: its name, the cover's amount, the quoted price and,
// when the quote includes the deductible waiver, the waiver badge. The row's data
// (Qt::UserRole) is the quote entry as the server sent it.
class DetailBaoXianCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 60;
    static inline const QString Identifier = QStringLiteral("DETAIL_BAOXIAN_LIST");

    explicit DetailBaoXianCell(QWidget *parent = nullptr);

    void loadDataFromDict(const QJsonValue &quote);
    // The waiver is included unless "mianpei" is missing, "" or reads as 0.
    static bool hasWaiver(const QJsonValue &quote);

    QLabel *baoxianName() const { return m_baoxianName; }
    QLabel *price() const { return m_price; }
    QLabel *payPrice() const { return m_payPrice; }
    QLabel *mianpei() const { return m_mianpei; }

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_baoxianName;
    QLabel *m_price;
    QLabel *m_payPrice;
    QLabel *m_mianpei;
};
