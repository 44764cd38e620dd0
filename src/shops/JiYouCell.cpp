/*
 * Shows one oil-change package row on white: a tick, the package name, an optional recommended
 * badge and the price. setRow reads a JiYouRow from the model's value role and fills every part of
 * the cell again. Because cells are reused, each call sets or clears each part, so nothing from an
 * earlier row stays. The tick takes no mouse input, so a click falls through to the row; only
 * assistive technology presses it.
 */
#include "JiYouCell.h"

#include "ShopDetailRows.h"

#include "platform/Image.h"
#include "platform/Theme.h"
#include "shell/Json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr QSize OilTickSize(22, 22);
constexpr QSize BadgeSize(36, 18);
} // namespace

JiYouCell::JiYouCell(QWidget *parent)
    : TableViewCell(parent), m_chooseButton(new QPushButton(this)), m_infoLabel(new QLabel(this)),
      m_tuijian(new QLabel(this)), m_price(new QLabel(this))
{
    // Set to the reuse identifier, so every package cell carries the same object name.
    setObjectName(ReuseIdentifier);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The tick shows the choice; pressed by assistive technology it taps the row, which
    // chooses the package, as a click on it does.
    m_chooseButton->setObjectName(QStringLiteral("chooseButton"));
    m_chooseButton->setFlat(true);
    m_chooseButton->setIconSize(OilTickSize);
    m_chooseButton->setFixedSize(30, 30);
    m_chooseButton->setFocusPolicy(Qt::NoFocus);
    // With mouse events passing through, a click on the tick reaches the row, and the row's tap
    // does the choosing.
    m_chooseButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Checkable, so the checked state tells assistive technology whether this is the chosen
    // package.
    m_chooseButton->setCheckable(true);
    Theme::setRole(m_chooseButton, "plainIcon");
    connect(m_chooseButton, &QPushButton::clicked, this, &TableViewCell::tapRow);

    // The package's texts come from the server: shown literally.
    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_infoLabel->setTextFormat(Qt::PlainText);
    m_infoLabel->setWordWrap(true);
    m_tuijian->setObjectName(QStringLiteral("tuijian"));
    m_tuijian->setFixedSize(BadgeSize);
    m_price->setObjectName(QStringLiteral("price"));
    m_price->setTextFormat(Qt::PlainText);
    Theme::setRole(m_price, "brandCaption");

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 15, 0);
    layout->setSpacing(8);
    layout->addWidget(m_chooseButton);
    layout->addWidget(m_infoLabel, 1);
    layout->addWidget(m_tuijian);
    layout->addWidget(m_price);
}

void JiYouCell::setRow(const QModelIndex &index)
{
    const JiYouRow row = index.data(ShopDetailRows::ValueRole).value<JiYouRow>();
    loadDataFromDict(row.package);
    m_chooseButton->setChecked(row.chosen);
    m_chooseButton->setIcon(QIcon(Image::named(row.chosen ? QStringLiteral("chooseYes") : QStringLiteral("chooseNo"),
                                               OilTickSize)));
    // This runs after loadDataFromDict, so the tick is named after the package shown now, not the
    // previous row.
    m_chooseButton->setAccessibleName(m_infoLabel->text());
    if (row.recommended) {
        m_tuijian->setPixmap(Image::named(QStringLiteral("tuijian"), BadgeSize));
        m_tuijian->setAccessibleName(QStringLiteral("推荐"));
    } else {
        // A reused cell may still show the badge from a recommended row, so it is cleared here.
        m_tuijian->clear();
        m_tuijian->setAccessibleName(QString());
    }
}

void JiYouCell::loadDataFromDict(const QJsonObject &package)
{
    m_infoLabel->setText(Json::text(package, QStringLiteral("jiyou_name")));
    // The server's price text gets a yuan sign in front, so "88" shows as "¥88".
    m_price->setText(QStringLiteral("¥%1").arg(Json::text(package, QStringLiteral("jiyou_price"))));
}
