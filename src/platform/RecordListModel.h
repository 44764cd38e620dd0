#pragma once

#include "TableView.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QList>
#include <QVariant>
#include <functional>

// The rows of a list that shows one record per row, in the order given; pages are appended.
// Every row has the list's reuse identifier and the text the describe function gives as its
// display and accessible text; the cell that draws a row finds its record with recordOf().
//
//   auto *model = new RecordListModel<MyFavModel>(QStringLiteral("FAV_CELL"),
//       [](const MyFavModel &shop) { return shop.shop_name; }, this);
template <class Record>
class RecordListModel : public QAbstractListModel
{
public:
    using Describe = std::function<QString(const Record &)>;

    RecordListModel(const QString &reuseIdentifier, Describe describe, QObject *parent = nullptr)
        : QAbstractListModel(parent), m_identifier(reuseIdentifier), m_describe(std::move(describe))
    {
    }

    void setRecords(const QList<Record> &records)
    {
        beginResetModel();
        m_records = records;
        endResetModel();
    }

    void append(const QList<Record> &records)
    {
        if (records.isEmpty())
            return;
        const int first = int(m_records.size());
        beginInsertRows(QModelIndex(), first, first + int(records.size()) - 1);
        m_records.append(records);
        endInsertRows();
    }

    // Appends a record made from each object of a reply's array (other entries are skipped).
    template <class Make>
    void appendObjects(const QJsonArray &entries, Make make)
    {
        append(recordsOf(entries, make));
    }

    // The same records in place of all the rows.
    template <class Make>
    void setObjects(const QJsonArray &entries, Make make)
    {
        setRecords(recordsOf(entries, make));
    }

    void clear() { setRecords({}); }

    const QList<Record> &records() const { return m_records; }
    const Record &recordAt(int row) const { return m_records.at(row); }

    // The record a row of a model of this kind shows, or none.
    static const Record *recordOf(const QModelIndex &index)
    {
        const auto *model = dynamic_cast<const RecordListModel *>(index.model());
        if (!model || index.row() < 0 || index.row() >= model->rowCount())
            return nullptr;
        return &model->m_records.at(index.row());
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_records.size());
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.row() >= m_records.size())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return m_describe ? m_describe(m_records.at(index.row())) : QString();
        case TableView::ReuseIdentifierRole:
            return m_identifier;
        default:
            return QVariant();
        }
    }

private:
    template <class Make>
    static QList<Record> recordsOf(const QJsonArray &entries, Make make)
    {
        QList<Record> records;
        for (const QJsonValue &entry : entries)
            if (entry.isObject())
                records.append(make(entry));
        return records;
    }

    QString m_identifier;
    Describe m_describe;
    QList<Record> m_records;
};
