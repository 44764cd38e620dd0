#pragma once

#include <QAccessible>
#include <QHash>
#include <QListWidget>

// One wheel of a picker that slides up from the bottom of a screen: a column of texts, each in
// the middle of a row RowHeight high, the chosen one being the current row, turned with the
// arrow keys, the mouse wheel or a tap.
//
// Assistive technology sees a list of the rows, each named by its text (a blank row, which
// chooses nothing, as "未选择") and chosen by its press action. A row out of sight (turned out of the wheel's band, or with the picker still sliding
// in below the window) is off screen and invisible, and only the chosen row in sight of the wheel
// that has the keyboard is focused.
class PickerWheel : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 36;

    explicit PickerWheel(QWidget *parent = nullptr);
    ~PickerWheel() override;

    // The rows, in this order, none chosen.
    void setRows(const QStringList &titles);

    // The accessible interface of a row (kept while the rows stay as they are).
    QAccessibleInterface *accessibleRow(int row);
    // Whether a person sees any of the row.
    bool rowInSight(int row) const;
    // Chooses the row and turns the wheel to it.
    void chooseRow(int row);

private:
    void forgetAccessibleRows();

    QHash<int, QAccessible::Id> m_accessibleRows;
};
