#pragma once

#include <QAbstractButton>

class QLabel;

// An entry of the home page's grid: a rounded picture above a title. It is a button, so a
// tap (or a test) reaches it like any other; its text is the title.
class FirstPageCollectionViewCell : public QAbstractButton
{
    Q_OBJECT
public:
    explicit FirstPageCollectionViewCell(int width, QWidget *parent = nullptr);

    // Shows the entry's "image" (a bundled picture) and "title".
    void loadDataFromDict(const QString &image, const QString &title);

    QLabel *imageVIew() const { return m_imageVIew; }
    QLabel *titleLabel() const { return m_titleLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_imageVIew;
    QLabel *m_titleLabel;
};
