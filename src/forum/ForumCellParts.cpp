/*
 * Factories for the forum cells' widgets. Each returns a QLabel without a parent, which the cell's
 * layout then takes in.
 */
#include "ForumCellParts.h"

#include "WritingListModel.h"

#include "platform/Image.h"

#include <QBitmap>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

QLabel *ForumCellParts::label(const QString &objectName, int pixelSize)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    // Plain text format makes names and post text that contain markup show exactly as typed,
    // instead of being read as rich text.
    label->setTextFormat(Qt::PlainText);
    // Starting from the label's own font changes only the size and keeps the family of the theme.
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    return label;
}

// The picture clipped to a circle (corner radius half its size).
QLabel *ForumCellParts::headImage()
{
    auto *image = new QLabel;
    image->setObjectName(QStringLiteral("headImage"));
    image->setFixedSize(HeadSize, HeadSize);
    QPixmap round(HeadSize, HeadSize);
    // The transparent fill leaves the area outside the circle clear. If the picture cannot be
    // loaded, the label shows an empty 50 by 50 square.
    round.fill(Qt::transparent);
    const QPixmap picture = Image::named(QStringLiteral("headicon"));
    if (!picture.isNull()) {
        QPainter painter(&round);
        // Antialiasing smooths the edge of the clip, so the circle shows no jagged steps.
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(0, 0, HeadSize, HeadSize);
        painter.setClipPath(circle);
        // The picture is scaled to HeadSize on both sides, whatever its own size.
        painter.drawPixmap(0, 0, HeadSize, HeadSize, picture);
    }
    image->setPixmap(round);
    return image;
}

QLabel *ForumCellParts::infoView()
{
    QLabel *view = label(QStringLiteral("infoView"), WritingListModel::TextPixelSize);
    view->setWordWrap(true);
    // Long text starts at the top left and wraps downward.
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Selecting with the mouse leaves the label out of the Tab chain (click focus only).
    view->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return view;
}
