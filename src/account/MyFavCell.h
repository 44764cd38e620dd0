#pragma once

#include "MyFavModel.h"

#include "platform/TableViewCell.h"

class QLabel;

// A row of the favourites: the shop's logo, name and address.
class MyFavCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 80;

    explicit MyFavCell(QWidget *parent = nullptr);

    void loadDataFromModel(const MyFavModel &model);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_shopimageView;
    QLabel *m_shopName;
    QLabel *m_shopAddress;
};
