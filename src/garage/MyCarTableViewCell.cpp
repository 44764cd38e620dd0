#include "MyCarTableViewCell.h"

#include "MyCarListModel.h"

#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

MyCarTableViewCell::MyCarTableViewCell(QWidget *parent)
    : TableViewCell(parent), m_isDefaultButton(new QPushButton(this)), m_isDefaultLabel(new QLabel(this)),
      m_logeImageView(new QLabel(this)), m_carNumber(new QLabel(this)), m_carType(new QLabel(this)),
      m_isVipButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("MYCARID"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_logeImageView->setObjectName(QStringLiteral("logeImageView"));
    m_logeImageView->setScaledContents(true);

    // The car's texts come from the server: shown literally.
    m_carNumber->setObjectName(QStringLiteral("carNumber"));
    m_carNumber->setTextFormat(Qt::PlainText);
    Theme::setRole(m_carNumber, "carTitle");
    m_carType->setObjectName(QStringLiteral("carType"));
    m_carType->setTextFormat(Qt::PlainText);
    Theme::setRole(m_carType, "caption");

    // The tick only shows which car is the default; a tap on it is a tap on the row.
    m_isDefaultButton->setObjectName(QStringLiteral("isDefaultButton"));
    m_isDefaultButton->setFlat(true);
    m_isDefaultButton->setIconSize(QSize(20, 20));
    Theme::setRole(m_isDefaultButton, "plainIcon");
    m_isDefaultButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The tick shows part of the row: pressed by assistive technology it taps the row, which
    // asks whether to make this the default car, as a click on it does.
    m_isDefaultButton->setFocusPolicy(Qt::NoFocus);
    m_isDefaultButton->setAccessibleName(QStringLiteral("设为默认车辆"));
    connect(m_isDefaultButton, &QPushButton::clicked, this, &TableViewCell::tapRow);

    m_isDefaultLabel->setObjectName(QStringLiteral("isDefaultLabel"));
    m_isDefaultLabel->setText(QStringLiteral("默认车辆"));
    Theme::setRole(m_isDefaultLabel, "brandCaption");
    m_isDefaultLabel->hide();

    m_isVipButton->setObjectName(QStringLiteral("isVipButton"));
    m_isVipButton->setAccessibleName(QStringLiteral("VIP"));
    m_isVipButton->setFlat(true);
    m_isVipButton->setIconSize(QSize(44, 22));
    Theme::setRole(m_isVipButton, "plainIcon");
    connect(m_isVipButton, &QPushButton::clicked, this, &MyCarTableViewCell::isVipClick);
}

void MyCarTableViewCell::setRow(const QModelIndex &index)
{
    loadDataFromModel(index.data(MyCarListModel::CarRole).value<MyCarModel>());
}

void MyCarTableViewCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::color(Theme::ListLine));
}

void MyCarTableViewCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const int w = width();
    m_logeImageView->setGeometry(15, 20, 60, 60);
    m_carNumber->setGeometry(90, 16, w - 170, 24);
    m_carType->setGeometry(90, 42, w - 110, 20);
    m_isDefaultButton->setGeometry(88, 66, 24, 24);
    m_isDefaultLabel->setGeometry(114, 66, 100, 24);
    m_isVipButton->setGeometry(w - 70, 14, 56, 28);   // clear of the car type under it
}

void MyCarTableViewCell::loadDataFromModel(const MyCarModel &model)
{
    if (model.hasRemoteLogo())
        ImageLoader::shared().load(m_logeImageView, model.car_logo, QStringLiteral("add_car"));
    else
        // Only the pictures bundled with the application can be named this way.
        m_logeImageView->setPixmap(Image::named(model.car_logo));

    m_carNumber->setText(model.car_no);
    m_carType->setText(model.car_name);

    const bool isDefault = model.isDefault();
    m_isDefaultLabel->setVisible(isDefault);
    setPicture(m_isDefaultButton, isDefault ? QStringLiteral("chooseYes") : QStringLiteral("chooseNo"));
    m_isVipButton->setEnabled(isDefault);
    setPicture(m_isVipButton, model.isVip() ? QStringLiteral("VIP黄") : QStringLiteral("VIP灰"));
}

void MyCarTableViewCell::setPicture(QPushButton *button, const QString &imageName)
{
    // The disabled badge keeps its own colours rather than a greyed copy.
    QIcon icon;
    const QPixmap picture = Image::named(imageName);
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Disabled);
    button->setIcon(icon);
    button->setProperty("imageName", imageName);
}

void MyCarTableViewCell::isVipClick()
{
    if (VIPBlock)
        VIPBlock();
}
