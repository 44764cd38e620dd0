#pragma once

#include "platform/TableViewCell.h"

class QLabel;

// A plain row of the technique board: one line of text.
class JiShuCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 60;

    explicit JiShuCell(QWidget *parent = nullptr);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_textLabel;
};
