#pragma once

#include "TableViewCell.h"

class QPushButton;

// A row that is one button across the row, inset by a margin; the button's title is the
// row's text. A tap on the margin around the button taps the row, as on any cell; Enter,
// Space and assistive technology's press on the row press the button.
class ButtonCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit ButtonCell(const char *role, const QMargins &margins, QWidget *parent = nullptr);

    QPushButton *button() const { return m_button; }
    QAbstractButton *rowControl() const override;

protected:
    void setRow(const QModelIndex &index) override;

private:
    QPushButton *m_button;
};
