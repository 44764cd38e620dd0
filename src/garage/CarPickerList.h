#pragma once

#include "platform/TableView.h"

#include <QStringList>

class QStringListModel;

// The list of one car model picker: one 40-point row per entry in the system font of size
// 15, no selection highlight and no scroll indicator. A tap reports the row (rowTapped).
class CarPickerList : public TableView
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 40;

    explicit CarPickerList(QWidget *parent = nullptr);

    void setEntries(const QStringList &entries);
    QStringList entries() const;

private:
    QStringListModel *m_entries;
};
