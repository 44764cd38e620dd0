#pragma once

#include <QWidget>

class QPainter;

// A shop's star rating: the row of five hollow stars with the filled stars drawn over them,
// cut to the rating. The filled picture is cut to its left rating ÷ 5 part, in whole points
// rounded up, and drawn left-aligned without scaling, so 2.5 fills the left half. Ratings
// outside 0 to 5 (or not a number) count as the nearest end.
//
// Lists paint it straight into their rows with paint(); pages show it as this widget.
class StarRatingView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Width = 90;
    static constexpr int Height = 20;

    explicit StarRatingView(QWidget *parent = nullptr);

    double rating() const { return m_rating; }
    void setRating(double rating);

    // The width of the filled part for a rating, in points of the 90-point row.
    static int filledWidth(double rating);
    static void paint(QPainter *painter, const QPoint &topLeft, double rating);

    QSize sizeHint() const override { return {Width, Height}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_rating = 0;
};
