#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

// A button that is only a bundled picture, drawn at the button's size, however wide its layout
// makes it; the picture is made at that size, never decoded larger. Give it an accessible name:
// it has no visible text.
class PictureButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit PictureButton(const QString &imageName, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Rounds the picture's corners by this radius, clipping them.
    void setCornerRadius(int radius);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_imageName;
    QPixmap m_picture;
    int m_cornerRadius = 0;
};
