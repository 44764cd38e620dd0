#pragma once

#include "platform/TableViewCell.h"

class QLabel;

// A payment-method row: the method's picture, its name, the line under it and a checkmark
// while it is the chosen method.
class PayMethodCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit PayMethodCell(QWidget *parent = nullptr);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_picture;
    QLabel *m_title;
    QLabel *m_detail;
    QLabel *m_check;
};
