#pragma once

#include <QWidget>

class QLabel;
class RecommendShopModel;

// A nearby shop of the home page's list (80 points high): logo, name, distance, the opening
// hours badge, five stars, address and a bottom line. Taps go through to the list.
class RecommendShopCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 80;

    explicit RecommendShopCell(int screenWidth, QWidget *parent = nullptr);

    void setModel(const RecommendShopModel &model);

    QLabel *shopImg() const { return m_shopImg; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *locationL() const { return m_locationL; }
    QLabel *addressLabel() const { return m_addressLabel; }

private:
    QLabel *m_shopImg;
    QLabel *m_nameLabel;
    QLabel *m_locationL;
    QLabel *m_timeLabel;
    QLabel *m_addressLabel;
};
