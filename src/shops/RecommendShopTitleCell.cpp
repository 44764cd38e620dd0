/*
 * Builds the white heading row of the nearby-shop list. It shows a 19×19 picture scaled from a
 * named image, then a 15-pixel title that takes all the width left over.
 */
#include "RecommendShopTitleCell.h"

#include "platform/Image.h"
#include "platform/Theme.h"

#include <QHBoxLayout>
#include <QLabel>

RecommendShopTitleCell::RecommendShopTitleCell(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RecommendShopTitleCell"));
    // Without auto-fill the palette's white Window colour is never painted, and the row would show
    // whatever lies behind it.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    auto *img = new QLabel;
    img->setObjectName(QStringLiteral("Img"));
    img->setFixedSize(19, 19);
    img->setScaledContents(true);
    img->setPixmap(Image::named(QStringLiteral("推荐@3x"), img->size()));

    m_titleLabel = new QLabel(QStringLiteral("推荐附近服务商"));
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setFixedHeight(25);
    QFont font = m_titleLabel->font();
    font.setPixelSize(15);
    m_titleLabel->setFont(font);
    Theme::setRole(m_titleLabel, "sectionTitle");

    // The picture 10 in from the left, the title 10 after it and 6 in from the right.
    auto *layout = new QHBoxLayout(this);
    // With a 5 margin above and below the 25-high title, the row comes to 5 + 25 + 5 = 35, which
    // matches Height.
    layout->setContentsMargins(10, 5, 6, 5);
    layout->setSpacing(10);
    layout->addWidget(img);
    // Stretch 1 gives the title all spare width, so the picture stays fixed at the left edge.
    layout->addWidget(m_titleLabel, 1);
}
