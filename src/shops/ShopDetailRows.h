#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QVariant>

// One row of a shop page's table: which cell shows it (its reuse identifier), how high it is,
// what it shows (a plain row's text, or a value its cell reads) and, for a row that is one of
// a choice, whether it is the one chosen (Qt::Checked or Qt::Unchecked; none otherwise), as
// assistive technology is told.
struct ShopDetailRow
{
    QString identifier;
    int height = 50;
    QString text;
    QVariant value;
    QVariant checkState;
};

// The rows of a shop page: its sections one below the other, with the 5-point gaps of a
// grouped table above and below each section. A gap is never tapped. Each row knows its
// section and its row within the section, so the page answers taps as a sectioned table would.
class ShopDetailRows : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { ValueRole = Qt::UserRole + 1, SectionRole, RowInSectionRole };
    static constexpr int SectionGap = 5;
    static inline const QString GapIdentifier = QStringLiteral("gap");

    using QAbstractListModel::QAbstractListModel;

    void setSections(const QList<QList<ShopDetailRow>> &sections);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The table row of a section's row, or -1.
    int tableRow(int section, int row) const;

private:
    struct Entry
    {
        ShopDetailRow row;
        int section = -1;   // -1 for a gap
        int rowInSection = -1;
    };
    QList<Entry> m_entries;
};
