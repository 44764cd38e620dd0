/*
 * Flattens a shop page's sections into one list model that a table shows top to bottom, with gap
 * rows around the sections and each entry remembering its section and its row within that section.
 * setSections builds the new list, then either updates the rows in place or resets the model. data
 * hands each row's fields out under the display, size, reuse, check and custom roles. flags leaves
 * gaps inert, and tableRow maps a section's row back to its table row.
 */
#include "ShopDetailRows.h"

#include "platform/TableView.h"

#include <QSize>
#include <algorithm>

void ShopDetailRows::setSections(const QList<QList<ShopDetailRow>> &sections)
{
    QList<Entry> entries;
    // Gap entries carry section -1 and row -1, so flags gives them no flags and tableRow never
    // matches them.
    const auto gap = [&entries](int height) {
        entries.append({ShopDetailRow{GapIdentifier, height, QString(), QVariant()}, -1, -1});
    };
    for (int section = 0; section < sections.size(); ++section) {
        // A section's footer and the next one's header lie together.
        gap(section == 0 ? SectionGap : 2 * SectionGap);
        for (int row = 0; row < sections.at(section).size(); ++row)
            entries.append({sections.at(section).at(row), section, row});
    }
    // With no sections the list stays empty, without even a closing gap.
    if (!sections.isEmpty())
        gap(SectionGap);

    // The same rows with new contents (another package chosen) change in place, so the
    // table keeps its scroll position.
    const bool sameRows = entries.size() == m_entries.size()
                          && std::equal(entries.cbegin(), entries.cend(), m_entries.cbegin(),
                                        [](const Entry &a, const Entry &b) {
                                            // Only the sections and reuse identifiers are
                                            // compared, so rows whose heights, texts, values or
                                            // check states differ still count as the same rows.
                                            return a.section == b.section && a.row.identifier == b.row.identifier;
                                        });
    // An empty list takes the reset instead, since index(size - 1) would be index(-1).
    if (sameRows && !entries.isEmpty()) {
        m_entries = entries;
        emit dataChanged(index(0), index(int(m_entries.size()) - 1));
        return;
    }
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

int ShopDetailRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant ShopDetailRows::data(const QModelIndex &index, int role) const
{
    // Rows past the end of the list answer nothing for every role.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entry.row.text;
    case Qt::SizeHintRole:
        return QSize(0, entry.row.height);
    case TableView::ReuseIdentifierRole:
        return entry.row.identifier;
    case Qt::CheckStateRole:
        return entry.row.checkState;
    case ValueRole:
        return entry.row.value;
    case SectionRole:
        return entry.section;
    case RowInSectionRole:
        return entry.rowInSection;
    default:
        return {};
    }
}

Qt::ItemFlags ShopDetailRows::flags(const QModelIndex &index) const
{
    // Real rows get only ItemIsEnabled, so they can be tapped but are never selectable.
    if (!index.isValid() || index.row() >= m_entries.size() || m_entries.at(index.row()).section < 0)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled;
}

int ShopDetailRows::tableRow(int section, int row) const
{
    // A linear scan; each (section, row) pair occurs once, so the first match is the only one.
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).section == section && m_entries.at(i).rowInSection == row)
            return i;
    return -1;
}
