#pragma once

#include "LunTanModel.h"

#include "platform/TableViewCell.h"

class QLabel;

// A row of a forum post list: the author (masked), the title, the start of the text, the
// time and the author picture, which is always the same picture.
class LunTanCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 135;

    explicit LunTanCell(QWidget *parent = nullptr);

    void loadDataFromModel(const LunTanModel &model);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_username;
    QLabel *m_titleLabel;
    QLabel *m_infoLabel;
    QLabel *m_time;
    QLabel *m_headImage;
};
