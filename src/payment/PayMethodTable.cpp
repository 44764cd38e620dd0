/*
 * Builds the payment table over its own PayMethodListModel. It maps each row kind to a cell
 * factory, turns pay-button clicks into payTapped, writes typed addresses into the model and turns
 * taps on method rows into the chosen method.
 */
#include "PayMethodTable.h"

#include "PayAddressCell.h"
#include "PayButtonCell.h"
#include "PayMethodCell.h"

#include "platform/Theme.h"
#include "platform/WeChatBridge.h"

#include <QStyledItemDelegate>

PayMethodTable::PayMethodTable(bool withAddress, QWidget *parent) : TableView(parent)
{
    setObjectName(QStringLiteral("tableView"));
    Theme::setRole(this, "groupedList");
    m_rows = new PayMethodListModel(withAddress, this);
    // The title row has no custom cell; a standard delegate paints its display text.
    registerDelegate(QStringLiteral("title"), new QStyledItemDelegate(this));
    registerCell(QStringLiteral("method"), 60, [] { return new PayMethodCell; });
    registerCell(QStringLiteral("button"), 60, [this] { return new PayButtonCell([this] { emit payTapped(); }); });
    registerCell(QStringLiteral("address"), 80, [this] {
        // Each edit goes straight into the model, so the address survives the cell being reused.
        return new PayAddressCell([this](const QString &address) { m_rows->setAddress(address); });
    });
    setModel(m_rows);
    // Sets whether WeChat is offered before the table is first shown.
    refreshMethods();
    connect(this, &TableView::rowTapped, this, [this](const QModelIndex &index) {
        if (index.data(PayMethodListModel::KindRole).toInt() == PayMethodListModel::MethodRow)
            m_rows->setCurrentRow(index.data(PayMethodListModel::MethodRole).toInt());
    });
}

void PayMethodTable::refreshMethods()
{
    m_rows->setWeChatOffered(WeChatBridge::shared().isInstalled());
}

QPushButton *PayMethodTable::payButton() const
{
    // cellForRow returns the cell for that row; the cast gives null when that cell is not of the
    // expected type, and so does this method.
    auto *cell = qobject_cast<PayButtonCell *>(cellForRow(m_rows->rowOf(PayMethodListModel::PayButtonRow)));
    return cell ? cell->payButton() : nullptr;
}

QPlainTextEdit *PayMethodTable::addrField() const
{
    auto *cell = qobject_cast<PayAddressCell *>(cellForRow(m_rows->rowOf(PayMethodListModel::Address)));
    return cell ? cell->addrField() : nullptr;
}
