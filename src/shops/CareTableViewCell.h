#pragma once

#include "CareModel.h"

#include "platform/TableViewCell.h"

class QLabel;
class StarRatingView;

// The shop row of the service lists (107 points high): logo, name, the star rating with the
// count of cars served, the distance and the address.
class CareTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 107;

    explicit CareTableViewCell(QWidget *parent = nullptr);

    // Hides the count of cars served (every list but maintenance).
    bool careNumberHide = false;
    // The model last shown.
    CareModel careModel;

    void loadDataFromModel(const CareModel &model);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_shopImageView;
    QLabel *m_nameLabel;
    QLabel *m_countLabel;
    StarRatingView *m_stars;
    QLabel *m_disanceLabel;
    QLabel *m_adderssLabel;
};
