#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button that is only a picture, drawn at the button's size, however wide its layout makes
// it. Give it an accessible name: it has no visible text.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PictureButton(const QPixmap &picture, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_picture;
    QPixmap m_scaled;
};
