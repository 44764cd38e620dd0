#pragma once

#include "platform/TableViewCell.h"

#include <functional>

class DetailCareModel;
class QLabel;
class QPushButton;
class StarRatingView;

// The shop cell at the top of a shop page: the shop's name, its star rating, its address, and
// two buttons: locate (the shop on the map) and call. The page says what they do.
class ShopInfoCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("SHOPINFO_CELL");
    static constexpr int RowHeight = 170;

    explicit ShopInfoCell(QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_nameLabel; }
    StarRatingView *fillStar() const { return m_fillStar; }
    QLabel *address() const { return m_address; }
    QPushButton *button1() const { return m_button1; }
    QPushButton *button2() const { return m_button2; }

    std::function<void()> dingwei;   // locate
    std::function<void()> call;

    void loadDataFromModel(const DetailCareModel &model);

protected:
    void setRow(const QModelIndex &index) override;

private:
    QLabel *m_nameLabel;
    StarRatingView *m_fillStar;
    QLabel *m_address;
    QPushButton *m_button1;
    QPushButton *m_button2;
};
