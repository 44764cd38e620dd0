#include "FirstPageCollectionViewCell.h"

#include "platform/Image.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

FirstPageCollectionViewCell::FirstPageCollectionViewCell(int width, QWidget *parent) : QAbstractButton(parent)
{
    const int w = width;
    setObjectName(QStringLiteral("FirstPageCollectionViewCell"));
    resize(w, w);

    m_imageVIew = new QLabel(this);
    m_imageVIew->setObjectName(QStringLiteral("imageVIew"));
    m_imageVIew->setGeometry(w / 4, 10, w / 2, w / 2);
    m_imageVIew->setScaledContents(true);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setGeometry(0, m_imageVIew->geometry().bottom() + 1 + 2, w, 25);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_titleLabel->font();
    font.setPixelSize(13);
    m_titleLabel->setFont(font);
    m_titleLabel->setStyleSheet(QStringLiteral("color: darkGray;"));
}

void FirstPageCollectionViewCell::loadDataFromDict(const QString &image, const QString &title)
{
    // The picture is clipped to a circle-like rounded square of radius w / 8.
    const QSize size = m_imageVIew->size();
    const QPixmap source = Image::named(image);
    QPixmap rounded(size * devicePixelRatioF());
    rounded.setDevicePixelRatio(devicePixelRatioF());
    rounded.fill(Qt::transparent);
    if (!source.isNull()) {
        QPainter painter(&rounded);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), width() / 8.0, width() / 8.0);
        painter.setClipPath(clip);
        painter.drawPixmap(QRect(QPoint(0, 0), size), source);
    }
    m_imageVIew->setPixmap(rounded);
    m_titleLabel->setText(title);
    setText(title);
}

void FirstPageCollectionViewCell::paintEvent(QPaintEvent *)
{
    // The picture and the title draw themselves; the cell itself is white.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
