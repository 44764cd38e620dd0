#pragma once

#include <QAbstractButton>

class QLabel;

// An entry of the home page's grid: a rounded picture above a title, laid out for the width
// the grid gives it. It is a button, so a tap, the keyboard and assistive technology reach it
// like any other; its text is the title.
class FirstPageCollectionViewCell : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FirstPageCollectionViewCell(QWidget *parent = nullptr);

    // Shows the entry's "image" (a bundled picture) and "title".
    void loadDataFromDict(const QString &image, const QString &title);

    QLabel *imageVIew() const { return m_imageVIew; }
    QLabel *titleLabel() const { return m_titleLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Draws the picture clipped to a rounded square at the picture view's size.
    void showPicture();

    QString m_image;
    QLabel *m_imageVIew;
    QLabel *m_titleLabel;
};
