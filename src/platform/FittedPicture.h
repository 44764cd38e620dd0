#pragma once

#include <QLabel>

// A picture shown whole, at its own proportions: scaled to fit the view and centred on the
// view's ground, never stretched to the view's shape. Without a picture it shows its text
// (a hint of what goes there), centred. Remote pictures load into it as into any label.
class FittedPicture : public QLabel
{
    Q_OBJECT
public:
    explicit FittedPicture(QWidget *parent = nullptr);

    // Where the picture is drawn, in the view's coordinates; empty without a picture.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
