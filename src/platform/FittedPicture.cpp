/*
 * Shows the label's pixmap scaled to fit its contents rect, keeping the pixmap's own aspect ratio,
 * and centred there. Without a pixmap it paints as a plain label, with centred, word-wrapped text.
 * pictureRect works out where the pixmap goes, and paintEvent paints the style's ground and then
 * draws the pixmap there.
 */
#include "FittedPicture.h"

#include <QPainter>
#include <QStyleOption>

FittedPicture::FittedPicture(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

QRect FittedPicture::pictureRect() const
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return {};
    const QRect box = contentsRect();
    // The size in device-independent pixels keeps a high-DPI pixmap from counting at its pixel
    // size. A 200×100 picture in a 100×100 box becomes 100×50 and sits 25 down.
    const QSize fitted = picture.deviceIndependentSize().toSize().scaled(box.size(), Qt::KeepAspectRatio);
    return QRect(box.x() + (box.width() - fitted.width()) / 2, box.y() + (box.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

void FittedPicture::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(pictureRect(), picture);
}
