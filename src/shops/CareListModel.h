#pragma once

#include "CareModel.h"

#include <QAbstractListModel>
#include <QList>

// The rows of a service shop list: its shops in reply order, pages appended. Each row is a
// "CAREID" row of the table; its display text is the shop's name and its accessible text
// tells name, distance and address.
class CareListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static const QString ReuseIdentifier;   // "CAREID"

    using QAbstractListModel::QAbstractListModel;

    void append(const QList<CareModel> &shops);
    void clear();
    const QList<CareModel> &shops() const { return m_shops; }
    const CareModel &shopAt(int row) const { return m_shops.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<CareModel> m_shops;
};
