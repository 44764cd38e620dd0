/*
 * Exposes one order as a fixed list of ten rows for the detail's table: three gap rows and seven
 * content rows. setOrder swaps in a new order with a full reset. data answers each role for each
 * row from that order, identifierOf picks the cell type, nameOf gives the left text and infoOf the
 * right text.
 */
#include "DetailBaoYangRows.h"

#include "platform/TableView.h"

#include <QSize>

void DetailBaoYangRows::setOrder(const DetailBaoYangListModel &order, const QString &time)
{
    // A reset is used because every row's text, and the photo row's ">", may change at once.
    beginResetModel();
    m_order = order;
    m_time = time;
    endResetModel();
}

int DetailBaoYangRows::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invisible root has children, always RowCount of them.
    return parent.isValid() ? 0 : RowCount;
}

Qt::ItemFlags DetailBaoYangRows::flags(const QModelIndex &index) const
{
    const int row = index.row();
    // Gap rows get no flags, so they cannot be selected or tapped.
    if (row == GapTop || row == GapMoney || row == GapPhotos)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

QString DetailBaoYangRows::identifierOf(int row) const
{
    switch (row) {
    case Number:
        return NumberCell;
    case Car:
        return CarCell;
    case GapTop:
    case GapMoney:
    case GapPhotos:
        return GapRow;
    default:
        // Shop, Package, Voucher, Paid and PhotosRow all use the default cell.
        return DefaultCell;
    }
}

QString DetailBaoYangRows::nameOf(int row) const
{
    switch (row) {
    case Number:
        return m_order.order_sn;
    case Shop:
        return m_order.shop_name;
    case Car:
        return m_order.car_no;
    case Package:
        return QStringLiteral("套餐:%1").arg(m_order.jiyou_name);
    case Voucher:
        return QStringLiteral("代金券");
    case Paid:
        return QStringLiteral("实付");
    case PhotosRow:
        return m_order.hasPhotos() ? QStringLiteral("商户已上传照片") : QStringLiteral("商户未上传照片");
    default:
        return QString();
    }
}

QString DetailBaoYangRows::infoOf(int row) const
{
    switch (row) {
    case Number:
        return m_time;
    case Package:
        return QStringLiteral("¥ %1").arg(m_order.jiyou_price);
    case Voucher:
        // Without a voucher the amount reads "-¥ 0" rather than "-¥ " with nothing after it.
        return QStringLiteral("-¥ %1").arg(m_order.djq_price.isEmpty() ? QStringLiteral("0") : m_order.djq_price);
    case Paid:
        return QStringLiteral("¥ %1").arg(m_order.shifu_price);
    case PhotosRow:
        return m_order.hasPhotos() ? QStringLiteral("查看") : QString();
    default:
        return QString();
    }
}

QVariant DetailBaoYangRows::data(const QModelIndex &index, int role) const
{
    // An invalid index or a row outside the ten gets an empty value for every role.
    if (!index.isValid() || index.row() < 0 || index.row() >= RowCount)
        return QVariant();
    const int row = index.row();
    switch (role) {
    case TableView::ReuseIdentifierRole:
        return identifierOf(row);
    case Qt::SizeHintRole:
        if (identifierOf(row) == GapRow)
            return QSize(0, row == GapTop ? 5 : 10);
        return QSize(0, row == Car ? 90 : 50);
    case Qt::DisplayRole:
        return nameOf(row);
    case Qt::AccessibleTextRole: {
        // The car cell shows its own roles instead of InfoRole, so its spoken text is the plate, a
        // space, then the car model. A row with empty info reads only its name.
        const QString info = row == Car ? m_order.car_name : infoOf(row);
        return info.isEmpty() ? nameOf(row) : nameOf(row) + QLatin1Char(' ') + info;
    }
    case InfoRole:
        return infoOf(row);
    case DisclosureRole:
        // The ">" shows on the shop row always, and on the photo row only once the photos are
        // there.
        return row == Shop || (row == PhotosRow && m_order.hasPhotos());
    case CarNoRole:
        return m_order.car_no;
    case CarTypeRole:
        return m_order.car_name;
    case KmRole:
        return QStringLiteral("行驶里程:%1公里").arg(m_order.xingshi_licheng);
    case CarLogoRole:
        return m_order.car_logo;
    default:
        return QVariant();
    }
}
