#pragma once

#include "platform/TableViewCell.h"

class QLabel;

// The post at the top of its page: author (masked), time, title and the whole text.
class WriteCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit WriteCell(QWidget *parent = nullptr);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_username;
    QLabel *m_time;
    QLabel *m_titleLabel;
    QLabel *m_infoView;
    QLabel *m_headImage;
};
