#include "RecommendShopTitleCell.h"

#include "platform/Image.h"

#include <QLabel>

RecommendShopTitleCell::RecommendShopTitleCell(int screenWidth, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RecommendShopTitleCell"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    resize(screenWidth, Height);

    auto *img = new QLabel(this);
    img->setObjectName(QStringLiteral("Img"));
    img->setGeometry(10, 8, 19, 19);
    img->setScaledContents(true);
    img->setPixmap(Image::named(QStringLiteral("推荐@3x")));

    m_titleLabel = new QLabel(QStringLiteral("推荐附近服务商"), this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setGeometry(39, 5, screenWidth - 45, 25);
    QFont font = m_titleLabel->font();
    font.setPixelSize(15);
    m_titleLabel->setFont(font);
    m_titleLabel->setStyleSheet(QStringLiteral("color: rgb(43, 43, 43);"));
}
