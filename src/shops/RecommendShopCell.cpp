#include "RecommendShopCell.h"

#include "RecommendShopModel.h"

#include "platform/Image.h"
#include "platform/ImageLoader.h"

#include <QLabel>

namespace {
QLabel *greyLabel(QWidget *parent, const char *name, int pointSize, const QRect &frame)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPixelSize(pointSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153);"));
    label->setGeometry(frame);
    return label;
}
} // namespace

RecommendShopCell::RecommendShopCell(int screenWidth, QWidget *parent) : QWidget(parent)
{
    const int s = screenWidth;
    setObjectName(QStringLiteral("RecommendShopCell"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    resize(s, Height);

    m_shopImg = new QLabel(this);
    m_shopImg->setObjectName(QStringLiteral("shopImg"));
    m_shopImg->setGeometry(10, 10, 70, 58);
    m_shopImg->setScaledContents(true);
    m_shopImg->setStyleSheet(QStringLiteral("background: white;"));
    m_shopImg->setPixmap(Image::named(QStringLiteral("toum1")));

    // The texts are taller than their frames in points; they grow downwards as on the phone.
    m_nameLabel = greyLabel(this, "nameLabel", 16, QRect(90, 4, s - 160, 22));
    m_nameLabel->setWordWrap(true);
    m_locationL = greyLabel(this, "locationL", 14, QRect(s - 90, 4, 80, 22));

    m_timeLabel = new QLabel(QStringLiteral("8:00-20:00"), this);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_timeLabel->setGeometry(90, 33, 50, 14);
    m_timeLabel->setAlignment(Qt::AlignCenter);
    QFont small = m_timeLabel->font();
    small.setPixelSize(8);
    m_timeLabel->setFont(small);
    m_timeLabel->setStyleSheet(
        QStringLiteral("background: rgb(0, 200, 155); color: white; border-radius: 5px;"));

    auto *stars = new QLabel(this);
    stars->setObjectName(QStringLiteral("fillStar"));
    stars->setGeometry(170, 30, 90, 20);
    stars->setScaledContents(true);
    stars->setPixmap(Image::named(QStringLiteral("fillStar")));

    m_addressLabel = greyLabel(this, "addressLabel", 16, QRect(90, 52, s - 100, 24));
    m_addressLabel->setWordWrap(true);

    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("line"));
    line->setGeometry(10, 79, s - 20, 1);
    line->setStyleSheet(QStringLiteral("background: rgb(227, 227, 227);"));
}

void RecommendShopCell::setModel(const RecommendShopModel &model)
{
    ImageLoader::shared().load(m_shopImg, model.shop_logo, QStringLiteral("moren.jpg"));
    m_nameLabel->setText(model.shop_name);
    m_addressLabel->setText(model.shop_addr);
    m_locationL->setText(model.distance_str);
}
