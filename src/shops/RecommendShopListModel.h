#pragma once

#include "RecommendShopModel.h"

#include <QAbstractListModel>
#include <QMultiHash>
#include <QPixmap>
#include <QSet>

// The nearby shops of the home page as list rows. A row's logo is asked for the first time the
// row is drawn, so a long list loads only the pictures a user sees; when one arrives the rows
// showing it are redrawn.
class RecommendShopListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { LogoRole = Qt::UserRole + 1, LogoUrlRole, AddressRole, DistanceRole };

    using QAbstractListModel::QAbstractListModel;

    // The rows become exactly these shops.
    void setShops(const QList<RecommendShopModel> &shops);
    const QList<RecommendShopModel> &shops() const { return m_shops; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // The logo for this row, or a null picture while it is fetched (the row is told when it comes).
    QPixmap logo(const QString &url, int row) const;
    void logoArrived(const QString &url);

    QList<RecommendShopModel> m_shops;
    mutable QMultiHash<QString, int> m_rowsOfLogo;
    mutable QSet<QString> m_asked;
};
