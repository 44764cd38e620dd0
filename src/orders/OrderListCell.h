#pragma once

#include "platform/TableViewCell.h"

class QGridLayout;
class QLabel;

// The ground of the order lists' cells: a white row with a line under it and a grid of labels
// that show server texts as plain text. Each cell fills every label on every row it is given,
// so a cell handed from one row to another keeps nothing of the row before.
class OrderListCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit OrderListCell(QWidget *parent = nullptr);

protected:
    // A label of the cell's grid at (row, column), spanning columnSpan columns. An eliding one
    // ends its text in "…" where the row is too narrow for it.
    enum class Fit { Whole, Elided };
    QLabel *addLabel(const QString &objectName, const char *role, int row, int column, int columnSpan = 1,
                     Fit fit = Fit::Whole);
    QGridLayout *grid() const { return m_grid; }

    void paintEvent(QPaintEvent *event) override;

private:
    QGridLayout *m_grid;
};
