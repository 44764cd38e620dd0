#pragma once

#include "DetailBaoYangListModel.h"

#include <QAbstractListModel>

// The rows of the maintenance order detail, in three groups with a gap before each:
// number and time, shop, car; package, voucher, amount paid; the shop's photos.
class DetailBaoYangRows : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Row { GapTop, Number, Shop, Car, GapMoney, Package, Voucher, Paid, GapPhotos, PhotosRow, RowCount };
    enum Role {
        InfoRole = Qt::UserRole + 1,   // the right-hand text (ListDefaultCell, ListNumberCell)
        DisclosureRole,                // whether the row shows its ">" (it leads on)
        CarNoRole,
        CarTypeRole,
        KmRole,
        CarLogoRole,
    };

    static inline const QString NumberCell = QStringLiteral("LISTNUMBER_CELL");
    static inline const QString CarCell = QStringLiteral("LISTCAR_CELL");
    static inline const QString DefaultCell = QStringLiteral("LISTDEFAULT_CELL");
    static inline const QString GapRow = QStringLiteral("GAP");

    using QAbstractListModel::QAbstractListModel;

    // Shows this order; time is the order's time handed over by the list.
    void setOrder(const DetailBaoYangListModel &order, const QString &time);
    const DetailBaoYangListModel &order() const { return m_order; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QString identifierOf(int row) const;
    QString nameOf(int row) const;
    QString infoOf(int row) const;

    DetailBaoYangListModel m_order;
    QString m_time;
};
