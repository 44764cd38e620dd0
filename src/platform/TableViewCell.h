#pragma once

#include <QPersistentModelIndex>
#include <QWidget>

class QAbstractButton;

// A reusable cell widget of a TableView, for rows that hold controls a user presses. The
// view makes cells only for the rows on screen and hands a cell that scrolled out to the
// next row that scrolls in, so a cell must show everything from the row it is given.
class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The row this cell shows now; invalid while the cell waits for reuse.
    QModelIndex index() const { return m_index; }

    // Called by the view: fills the cell from the row.
    void showRow(const QModelIndex &index);

    // Taps this cell's row, as a tap on the cell outside its own controls does; for a control
    // that only shows part of the row (a tick) and is pressed by assistive technology.
    void tapRow();

    // The control this cell's row is, for a row that is nothing but one control (a button
    // across the row): Enter, Space and assistive technology's press on the row press it, as
    // a finger on the row would. None by default: they tap the row.
    virtual QAbstractButton *rowControl() const { return nullptr; }

protected:
    // Fills the controls from the row's data.
    virtual void setRow(const QModelIndex &index) = 0;

private:
    friend class TableView;
    QPersistentModelIndex m_index;
};
