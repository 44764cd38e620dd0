#pragma once

#include "TableView.h"

#include <QAbstractListModel>
#include <QJsonArray>
#include <QList>
#include <QTimer>
#include <QVariant>
#include <deque>
#include <functional>

// The rows of a list that shows one record per row, in the order given; pages are appended.
// Every row has the list's reuse identifier and the text the describe function gives as its
// display and accessible text; the cell that draws a row finds its record with recordOf().
//
// A reply's array is read into records FillBatchRows objects at a time: the first batch at
// once, the rest a batch per turn of the event loop, each batch appended as it is read, so
// that a page of many rows never holds the window. A page appended meanwhile follows the
// rows still being read; new records in place of the rows (setRecords, setObjects, clear)
// drop whatever is still to be read.
//
//   auto *model = new RecordListModel<MyFavModel>(QStringLiteral("FAV_CELL"),
//       [](const MyFavModel &shop) { return shop.shop_name; }, this);
template <class Record>
class RecordListModel : public QAbstractListModel
{
public:
    using Describe = std::function<QString(const Record &)>;

    static constexpr qsizetype FillBatchRows = 1000;

    RecordListModel(const QString &reuseIdentifier, Describe describe, QObject *parent = nullptr)
        : QAbstractListModel(parent), m_identifier(reuseIdentifier), m_describe(std::move(describe))
    {
        m_nextBatch.setSingleShot(true);
        m_nextBatch.setInterval(0);
        QObject::connect(&m_nextBatch, &QTimer::timeout, this, [this] { readBatch(); });
    }

    void setRecords(const QList<Record> &records)
    {
        dropFills();
        reset(records);
    }

    // Appended after the rows still being read, which are read first.
    void append(const QList<Record> &records)
    {
        while (!m_fills.empty())
            readBatch();
        insert(records);
    }

    // Appends a record made from each object of a reply's array (other entries are skipped).
    template <class Make>
    void appendObjects(const QJsonArray &entries, Make make)
    {
        addFill(entries, make, false);
    }

    // The same records in place of all the rows.
    template <class Make>
    void setObjects(const QJsonArray &entries, Make make)
    {
        dropFills();
        addFill(entries, make, true);
    }

    void clear() { setRecords({}); }

    // Whether entries of an array wait to be read into rows.
    bool isFilling() const { return !m_fills.empty(); }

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
    // An array being read into rows: from entry next on, in place of the rows (replace) until
    // its first batch is in.
    struct Fill
    {
        QJsonArray entries;
        qsizetype next = 0;
        std::function<Record(const QJsonValue &)> make;
        bool replace = false;
    };

    template <class Make>
    void addFill(const QJsonArray &entries, Make make, bool replace)
    {
        m_fills.push_back({entries, 0, [make](const QJsonValue &entry) { return Record(make(entry)); }, replace});
        if (m_fills.size() == 1)
            readBatch();
    }

    // Reads the next batch of the first array into rows, and asks for a turn for the rest.
    void readBatch()
    {
        if (m_fills.empty())
            return;
        Fill &fill = m_fills.front();
        QList<Record> records;
        const qsizetype end = qMin(fill.next + FillBatchRows, fill.entries.size());
        records.reserve(end - fill.next);
        for (; fill.next < end; ++fill.next) {
            const QJsonValue entry = fill.entries.at(fill.next);
            if (entry.isObject())
                records.append(fill.make(entry));
        }
        const bool replace = std::exchange(fill.replace, false);
        if (fill.next >= fill.entries.size())
            m_fills.pop_front();
        qsizetype toRead = 0;
        for (const Fill &later : m_fills)
            toRead += later.entries.size() - later.next;
        if (m_fills.empty())
            m_nextBatch.stop();
        else
            m_nextBatch.start();
        if (replace) {
            // Room for every row to come, so that the batches are not copied as they grow.
            records.reserve(records.size() + toRead);
            reset(std::move(records));
        } else {
            if (m_records.capacity() < m_records.size() + records.size() + toRead)
                m_records.reserve(m_records.size() + records.size() + toRead);
            insert(std::move(records));
        }
    }

    void dropFills()
    {
        m_fills.clear();
        m_nextBatch.stop();
    }

    void reset(QList<Record> records)
    {
        beginResetModel();
        m_records = std::move(records);
        endResetModel();
    }

    void insert(QList<Record> records)
    {
        if (records.isEmpty())
            return;
        const int first = int(m_records.size());
        beginInsertRows(QModelIndex(), first, first + int(records.size()) - 1);
        m_records.append(std::move(records));
        endInsertRows();
    }

    QString m_identifier;
    Describe m_describe;
    QList<Record> m_records;
    std::deque<Fill> m_fills;
    QTimer m_nextBatch;
};
