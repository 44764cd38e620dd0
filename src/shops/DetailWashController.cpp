/*
 * Builds the washing shop page. A shop reply replaces the wash items, and takeChoice derives the
 * chosen item's price and id from m_currentRow. sectionRows shows the items with the chosen one
 * ticked, then a row holding the order button, and payClick submits the order. One QPushButton is
 * shared by every ButtonRowCell the table makes: whichever cell is filled last takes it over
 * through placeButton. takeChoice must run after every change to the items or to the choice, since
 * payClick reads only its results.
 */
#include "DetailWashController.h"

#include "DetailWashPriceCell.h"
#include "ShopIndexReply.h"

#include "booking/OrderSubmit.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Theme.h"
#include "shell/Json.h"
#include "shell/Money.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <functional>

namespace {
// The row that holds the order button. The page owns one button and puts it on whichever
// cell shows the row.
class ButtonRowCell : public TableViewCell
{
public:
    // m_show is the page's placeButton, called each time the table fills this cell.
    explicit ButtonRowCell(std::function<void(QWidget *)> show) : m_show(std::move(show))
    {
        setObjectName(DetailWashController::ButtonIdentifier);
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        auto *layout = new QHBoxLayout(this);
        // The layout starts empty: placeButton adds the button to it, so it must exist before the
        // first setRow.
        layout->setContentsMargins(20, 10, 20, 10);
    }

    // The row is the order button the page places in it.
    QAbstractButton *rowControl() const override { return findChild<QAbstractButton *>(); }

protected:
    // The index is ignored, since the cell's only content is the page's button.
    void setRow(const QModelIndex &) override { m_show(this); }

private:
    std::function<void(QWidget *)> m_show;
};
} // namespace

DetailWashController::DetailWashController(QWidget *parent)
    : ShopDetailPage(QStringLiteral("店铺详情"), QStringLiteral("xiche"), parent)
{
    setObjectName(QStringLiteral("DetailWashController"));
}

QString DetailWashController::firstTitle(qint64 cents)
{
    return QStringLiteral("确认下单 ¥%1 元>>").arg(Money::text(cents));
}

QString DetailWashController::laterTitle(qint64 cents)
{
    return QStringLiteral("确认下单 ¥%1元>>").arg(Money::text(cents));
}

QString DetailWashController::spokenTitle(qint64 cents)
{
    return QStringLiteral("确认下单 ¥%1").arg(Money::text(cents));
}

void DetailWashController::registerCells(TableView *table)
{
    table->registerCell(DetailWashPriceCell::ReuseIdentifier, DetailWashPriceCell::RowHeight,
                        [] { return new DetailWashPriceCell; });
    // The factory captures the page, so each new button row hands itself to this page's
    // placeButton.
    table->registerCell(ButtonIdentifier, ButtonRowHeight,
                        [this] { return new ButtonRowCell([this](QWidget *cell) { placeButton(cell); }); });
}

void DetailWashController::shopArrived(const ShopIndexReply &reply)
{
    m_items = reply.model.xiche_list;
    takeChoice();
}

// The chosen item's price and id. A later shop reply with fewer items than the chosen row
// falls back to the first item, so the button never orders an item the page no longer shows.
void DetailWashController::takeChoice()
{
    // Example: with three items and row 3 chosen, a reply with two items resets the choice, and
    // the first item becomes the chosen one.
    if (m_currentRow != NothingChosen && m_currentRow > m_items.size())
        m_currentRow = NothingChosen;
    if (m_items.isEmpty())
        return;
    // Item rows count from 1, so row 2 is array index 1; nothing chosen means index 0.
    const int chosen = m_currentRow == NothingChosen ? 0 : m_currentRow - 1;
    const QJsonObject item = Json::object(m_items.at(chosen));
    m_price = Json::text(item, QStringLiteral("xc_price"));
    // A price that Money::cents cannot read counts as 0 cents, which payClick refuses to order.
    m_payMoney = Money::cents(m_price).value_or(0);
    m_xcId = Json::text(item, QStringLiteral("xc_id"));
    // Before the button row first shows there is no button yet; placeButton then titles the new
    // button from the values set here.
    if (m_payButton) {
        m_payButton->setText(laterTitle(m_payMoney));
        m_payButton->setAccessibleName(spokenTitle(m_payMoney));
    }
}

QList<ShopDetailRow> DetailWashController::sectionRows(int section) const
{
    if (section == 1)
        return detailsRows();
    QList<ShopDetailRow> rows{titleRow(QStringLiteral("服务项目"))};
    // Without items the section is only its title and gets no button row, so no button is made.
    if (m_items.isEmpty())
        return rows;
    for (int i = 0; i < m_items.size(); ++i) {
        const int row = i + 1;
        const QJsonObject item = Json::object(m_items.at(i));
        // Before any tap, m_currentRow is NothingChosen and row 1 is ticked, which matches
        // takeChoice's use of the first item.
        const bool chosen = row == m_currentRow || (m_currentRow == NothingChosen && row == 1);
        rows.append({DetailWashPriceCell::ReuseIdentifier, DetailWashPriceCell::RowHeight,
                     Json::text(item, QStringLiteral("xc_name")), QVariant::fromValue(WashItemRow{item, chosen}),
                     chosen ? Qt::Checked : Qt::Unchecked});
    }
    // The order row is named by what its button says.
    rows.append({ButtonIdentifier, ButtonRowHeight, spokenTitle(m_payMoney), QVariant()});
    return rows;
}

void DetailWashController::didSelectRow(int section, int row)
{
    // Only the wash items, rows 1 to the item count, can be chosen. The title at row 0 and the
    // button row after the items are ignored.
    if (section != 2 || row < 1 || row > m_items.size())
        return;
    m_currentRow = row;
    takeChoice();
    // takeChoice runs first, so the rebuilt rows and the button's title show the new price.
    reloadData();
}

void DetailWashController::placeButton(QWidget *cell)
{
    // m_payButton is a QPointer. If the cell holding the button is destroyed, the button goes with
    // it and the pointer turns null, so the next cell gets a new button titled with firstTitle.
    if (!m_payButton) {
        m_payButton = new QPushButton(firstTitle(m_payMoney));
        m_payButton->setAccessibleName(spokenTitle(m_payMoney));
        m_payButton->setObjectName(QStringLiteral("payButton"));
        m_payButton->setFixedHeight(40);
        m_payButton->setCursor(Qt::PointingHandCursor);
        Theme::setRole(m_payButton, "washOrder");
        connect(m_payButton.data(), &QPushButton::clicked, this, &DetailWashController::payClick);
    }
    // Reparenting takes the button out of its previous cell. It is added again only when the cell
    // changes, so refilling the same cell keeps one copy in its layout.
    if (m_payButton->parentWidget() != cell) {
        m_payButton->setParent(cell);
        cell->layout()->addWidget(m_payButton);
        m_payButton->show();
    }
}

void DetailWashController::payClick()
{
    // Nothing chosen yet, or an item without a price: nothing to order.
    if (m_payMoney == 0)
        return;
    OrderSubmit::submit(this, m_payButton, OrderSubmit::xiche(idStr, m_xcId, m_price));
}
