/*
 * Keeps the shops of a service list in one QList. Pages are appended with row-insert notifications
 * and the list is cleared with a model reset. Rows are flat, and data answers three roles.
 */
#include "CareListModel.h"

#include "platform/TableView.h"

const QString CareListModel::ReuseIdentifier = QStringLiteral("CAREID");

void CareListModel::append(const QList<CareModel> &shops)
{
    if (shops.isEmpty())
        return;
    // Rows are announced before they are stored. With 20 rows, appending 10 inserts rows 20 to 29.
    beginInsertRows(QModelIndex(), m_shops.size(), m_shops.size() + shops.size() - 1);
    // The first page is shared rather than copied shop by shop.
    if (m_shops.isEmpty())
        m_shops = shops;
    else
        m_shops.append(shops);
    endInsertRows();
}

void CareListModel::clear()
{
    beginResetModel();
    m_shops.clear();
    endResetModel();
}

int CareListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no children.
    return parent.isValid() ? 0 : int(m_shops.size());
}

QVariant CareListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shops.size())
        return {};
    const CareModel &shop = m_shops.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shop.shop_name;
    case Qt::AccessibleTextRole:
        // A blank distance trims to empty and leaves a double space in the join, which
        // simplified() collapses.
        return QStringList{shop.shop_name, shop.distanceText().trimmed(), shop.shop_addr}.join(QLatin1Char(' ')).simplified();
    case TableView::ReuseIdentifierRole:
        return ReuseIdentifier;
    default:
        return {};
    }
}
