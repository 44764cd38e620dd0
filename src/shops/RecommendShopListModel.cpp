#include "RecommendShopListModel.h"

#include "RecommendShopCell.h"

#include "platform/ImageLoader.h"

#include <QGuiApplication>

void RecommendShopListModel::setShops(const QList<RecommendShopModel> &shops)
{
    beginResetModel();
    m_shops = shops;
    m_rowsOfLogo.clear();
    m_asked.clear();   // a logo that failed before is asked again for a new list
    endResetModel();
}

int RecommendShopListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shops.size());
}

QVariant RecommendShopListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const RecommendShopModel &shop = m_shops.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return shop.shop_name;
    case Qt::AccessibleDescriptionRole:
        return QStringList{shop.distance_str, shop.shop_addr}.join(QLatin1Char(' ')).trimmed();
    case AddressRole:
        return shop.shop_addr;
    case DistanceRole:
        return shop.distance_str;
    case LogoUrlRole:
        return shop.shop_logo;
    case LogoRole: {
        const QPixmap picture = logo(shop.shop_logo, index.row());
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    default:
        return {};
    }
}

QPixmap RecommendShopListModel::logo(const QString &url, int row) const
{
    ImageLoader &loader = ImageLoader::shared();
    // Decoded no larger than the row draws it.
    const QSize drawn = RecommendShopCell::LogoSize * qApp->devicePixelRatio();
    const QPixmap picture = loader.cached(url, drawn);
    if (!picture.isNull())
        return picture;
    // Only rows that have been drawn wait for their logo: a long list registers none of the
    // rather many rows nobody has scrolled to.
    if (!m_rowsOfLogo.contains(url, row))
        m_rowsOfLogo.insert(url, row);
    if (!m_asked.contains(url)) {
        m_asked.insert(url);
        auto *self = const_cast<RecommendShopListModel *>(this);
        loader.fetch(
            url, self,
            [self, url](const QPixmap &arrived) {
                if (arrived.isNull())
                    return;
                // Kept within a memory budget, a logo may go again: then it is asked anew.
                self->m_asked.remove(url);
                self->logoArrived(url);
            },
            drawn);
    }
    return picture;
}

void RecommendShopListModel::logoArrived(const QString &url)
{
    // The rows told now draw the logo from the cache from now on.
    const QList<int> rows = m_rowsOfLogo.values(url);
    m_rowsOfLogo.remove(url);
    for (int row : rows)
        emit dataChanged(index(row), index(row), {LogoRole});
}
