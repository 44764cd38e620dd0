#pragma once

#include <QPixmap>
#include <QWidget>

// The comment's rating, one to five stars, as one control: the first `rating` stars filled.
// A person sets it with a click on a star, with the arrow keys (Left or Down one star less,
// Right or Up one more), Home and End (one and five stars) or the digits 1 to 5. It is one Tab
// stop and wears the focus ring. Assistive technology meets it as a slider named
// "评分 N / 5", with its value (1 to 5) and the actions that raise and lower it.
class RatingControl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int StarCount = 5;

    explicit RatingControl(QWidget *parent = nullptr);

    int rating() const { return m_rating; }
    // Held to 1 to 5.
    void setRating(int rating);
    // Where star number 1 to 5 is drawn, in the control.
    QRect starRect(int number) const;

    QSize sizeHint() const override;

signals:
    void ratingChanged(int rating);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_rating = StarCount;
    QPixmap m_hollow;
    QPixmap m_filled;
};
