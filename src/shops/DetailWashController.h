#pragma once

#include "ShopDetailPage.h"

#include <QJsonArray>
#include <QPointer>
#include <QPushButton>


// A washing shop's page ("店铺详情"): the shop, its description under "详情", then its wash
// items under "服务项目", one of them chosen (the first until the user taps another), and
// below them the order button with the chosen item's price. The button orders the chosen
// item ("order_info_submit" of type "xiche"); a placed order opens the wash orders.
class DetailWashController : public ShopDetailPage
{
    Q_OBJECT
public:
    // The item rows' table row for "nothing tapped yet": the first item counts as chosen.
    static constexpr int NothingChosen = 100;
    static inline const QString ButtonIdentifier = QStringLiteral("DETAIL_BUTTON");
    static constexpr int ButtonRowHeight = 60;

    explicit DetailWashController(QWidget *parent = nullptr);

    QJsonArray washItems() const { return m_items; }
    // The chosen item's row in the "服务项目" section (1 for the first item), or NothingChosen.
    int currentRow() const { return m_currentRow; }
    // The chosen item's price in cents and its id.
    qint64 payMoney() const { return m_payMoney; }
    QString xc_id() const { return m_xcId; }
    // Made the first time its row shows; none for a shop without items.
    QPushButton *payButton() const { return m_payButton; }

    // The button's titles: the first one it gets when it is made, the other after every later
    // choice.
    static QString firstTitle(qint64 cents);
    static QString laterTitle(qint64 cents);
    // What assistive technology calls the button: its title without the "元>>" that decorates it.
    static QString spokenTitle(qint64 cents);

    void payClick();

protected:
    void shopArrived(const ShopIndexReply &reply) override;
    QList<ShopDetailRow> sectionRows(int section) const override;
    void didSelectRow(int section, int row) override;
    void registerCells(TableView *table) override;

private:
    void takeChoice();
    void placeButton(QWidget *cell);

    QJsonArray m_items;
    int m_currentRow = NothingChosen;
    qint64 m_payMoney = 0;
    QString m_xcId;
    QString m_price;   // the chosen item's price as the shop sent it
    QPointer<QPushButton> m_payButton;
};
