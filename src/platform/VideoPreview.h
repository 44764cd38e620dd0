#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

// The camera's picture, filling the widget without being stretched: the picture is scaled to
// cover the widget and its overhang on two sides is cut off, as a phone's camera preview does.
// Without a picture the widget shows the camera ground.
class VideoPreview : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPreview(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }

    // The part of a picture (in its pixels) that a view shows when the picture fills it: the
    // largest centred rectangle of the view's proportions.
    static QRectF shownPart(const QSizeF &picture, const QSizeF &view);
    // Where a rectangle of the view lies on the picture it shows, as fractions of the picture's
    // width and height.
    static QRectF pictureArea(const QRectF &viewRect, const QSizeF &picture, const QSizeF &view);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
