#pragma once

#include <QImage>
#include <QWidget>

// The camera's picture, stretched to fill the widget (the picture's sides are not kept in
// proportion, so every part of the widget shows the same part of the picture as the reader's
// normalised rectangle). Without a picture the widget shows the camera ground.
class VideoPreview : public QWidget
{
    Q_OBJECT
public:
    explicit VideoPreview(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
