/*
 * Draws one home grid entry as a button. loadDataFromDict stores the picture name and title, and
 * resizeEvent lays out the picture and title for the width the grid gives. showPicture redraws the
 * rounded picture each time either of them changes.
 */
#include "FirstPageCollectionViewCell.h"

#include "platform/Image.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

FirstPageCollectionViewCell::FirstPageCollectionViewCell(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("FirstPageCollectionViewCell"));
    setFocusPolicy(Qt::StrongFocus);
    // With Ignored, the layout sizes the entry freely. The grid's height of w / 4 and the equal
    // stretches make each entry a square.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);   // the grid gives each entry its square

    m_imageVIew = new QLabel(this);
    m_imageVIew->setObjectName(QStringLiteral("imageVIew"));
    m_imageVIew->setScaledContents(true);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_titleLabel->font();
    font.setPixelSize(13);
    m_titleLabel->setFont(font);
    Theme::setRole(m_titleLabel, "tileTitle");
}

void FirstPageCollectionViewCell::loadDataFromDict(const QString &image, const QString &title)
{
    m_image = image;
    m_titleLabel->setText(title);
    // The button's own text is the title too, so assistive technology names the entry.
    setText(title);
    showPicture();
}

void FirstPageCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    const int w = width();
    // Example for a width of 100: the picture is 50 x 50 at (25, 10). Its bottom edge is row 59,
    // so the title starts at 62 and is 25 high.
    m_imageVIew->setGeometry(w / 4, 10, w / 2, w / 2);
    m_titleLabel->setGeometry(0, m_imageVIew->geometry().bottom() + 1 + 2, w, 25);
    showPicture();
}

void FirstPageCollectionViewCell::showPicture()
{
    // The picture is clipped to a circle-like rounded square of radius w / 8.
    const QSize size = m_imageVIew->size();
    // Before the first layout the picture view has no size, and there is nothing to draw.
    if (size.isEmpty())
        return;
    const QPixmap source = Image::named(m_image, size);
    // Made at device pixels, so the picture stays sharp on high-density screens.
    QPixmap rounded(size * devicePixelRatioF());
    rounded.setDevicePixelRatio(devicePixelRatioF());
    rounded.fill(Qt::transparent);
    // A picture that is not found leaves the view transparent.
    if (!source.isNull()) {
        QPainter painter(&rounded);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        // The radius follows the cell's width: at width 100 it is 12.5, a quarter of the 50-pixel
        // picture.
        clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), width() / 8.0, width() / 8.0);
        painter.setClipPath(clip);
        painter.drawPixmap(QRect(QPoint(0, 0), size), source);
    }
    m_imageVIew->setPixmap(rounded);
}

void FirstPageCollectionViewCell::paintEvent(QPaintEvent *)
{
    // The picture and the title draw themselves; the cell itself is white.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Keyboard focus shows as the style's focus frame.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
