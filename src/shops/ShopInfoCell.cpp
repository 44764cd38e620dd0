/*
 * Builds the shop cell and fills it from the DetailCareModel that its row carries under ValueRole.
 * The name, rating and address are stacked on the left, and two icon buttons are stacked on the
 * right. Each button runs the callback the page has set; a button with no callback does nothing
 * when tapped.
 */
#include "ShopInfoCell.h"

#include "DetailCareModel.h"
#include "ShopDetailRows.h"
#include "StarRatingView.h"

#include "platform/Image.h"
#include "platform/Theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Makes a flat 44-point button that shows a 30-point icon, named for tests and assistive
// technology and styled by the theme's plainIcon role.
QPushButton *iconButton(const QString &objectName, const QString &imageName, const QString &accessibleName,
                        QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(Image::named(imageName, QSize(30, 30))));
    button->setIconSize(QSize(30, 30));
    // The fixed 44-point size leaves 7 points of tap area around each side of the 30-point icon.
    button->setFixedSize(44, 44);
    Theme::setRole(button, "plainIcon");
    return button;
}
} // namespace

ShopInfoCell::ShopInfoCell(QWidget *parent)
    : TableViewCell(parent), m_nameLabel(new QLabel(this)), m_fillStar(new StarRatingView(this)),
      m_address(new QLabel(this)), m_button1(iconButton(QStringLiteral("button1"), QStringLiteral("dingwei"),
                                                        QStringLiteral("定位"), this)),
      m_button2(iconButton(QStringLiteral("button2"), QStringLiteral("dianhua"), QStringLiteral("电话"), this))
{
    setObjectName(ReuseIdentifier);
    setAutoFillBackground(true);
    // Auto-fill with a white window colour paints the whole cell white, whatever lies behind it in
    // the table.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The shop's texts come from the server: shown literally.
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setWordWrap(true);
    Theme::setRole(m_nameLabel, "carTitle");
    m_fillStar->setObjectName(QStringLiteral("fillStar"));
    m_address->setObjectName(QStringLiteral("address"));
    m_address->setTextFormat(Qt::PlainText);
    m_address->setWordWrap(true);
    Theme::setRole(m_address, "caption");

    connect(m_button1, &QPushButton::clicked, this, [this] {
        // The callbacks are read at tap time, so the page may set or replace them after the cell
        // is built.
        if (dingwei)
            dingwei();
    });
    connect(m_button2, &QPushButton::clicked, this, [this] {
        if (call)
            call();
    });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(10);
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_fillStar);
    texts->addWidget(m_address);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_button1);
    buttons->addWidget(m_button2);
    auto *layout = new QHBoxLayout(this);
    // 15 points on every side except the right, where the buttons sit 10 points from the edge.
    layout->setContentsMargins(15, 15, 10, 15);
    // Stretch 1 gives the texts all the spare width, while the buttons keep their fixed size.
    layout->addLayout(texts, 1);
    layout->addLayout(buttons);
}

void ShopInfoCell::setRow(const QModelIndex &index)
{
    // If the row's value holds no DetailCareModel, value<>() yields a default-constructed model,
    // and the cell shows that model's fields.
    loadDataFromModel(index.data(ShopDetailRows::ValueRole).value<DetailCareModel>());
}

void ShopInfoCell::loadDataFromModel(const DetailCareModel &model)
{
    m_nameLabel->setText(model.shop_name);
    m_address->setText(model.shop_addr);
    m_fillStar->setRating(model.shop_star);
}
