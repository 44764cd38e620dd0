#pragma once

#include <QListWidget>
#include <QStringList>

// The list of one car model picker: one 40-point row per entry in the system font of size
// 15, no selection highlight and no scroll indicator. A tap reports the row.
class CarPickerList : public QListWidget
{
    Q_OBJECT
public:
    explicit CarPickerList(QWidget *parent = nullptr);

    void setEntries(const QStringList &entries);

signals:
    void rowTapped(int row);
};
