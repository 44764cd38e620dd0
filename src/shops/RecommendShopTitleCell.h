#pragma once

#include <QWidget>

class QLabel;

// The heading of the nearby-shop list: a small picture and "推荐附近服务商".
class RecommendShopTitleCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Height = 35;

    explicit RecommendShopTitleCell(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }

private:
    QLabel *m_titleLabel;
};
