#pragma once

#include "WriteModel.h"

#include "platform/TableViewCell.h"

class QLabel;

// A reply under a post: its floor number "#n", author (masked), time and text.
class HuiFuCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit HuiFuCell(QWidget *parent = nullptr);

    void loadDataFromModel(const WriteModel &model);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_username;
    QLabel *m_time;
    QLabel *m_infoView;
    QLabel *m_ceng;
    QLabel *m_headImage;
};
