/*
 * Shows one shop row of the service lists. The constructor builds a fixed layout once: an 87-pixel
 * logo on the left, then a grid of name and distance, stars and count, and a wrapping address. The
 * table calls setRow with an index, which fetches the shop from a CareListModel and hands it to
 * loadDataFromModel to fill every label. careNumberHide is read on each load, so it takes effect
 * from the next row shown.
 */
#include "CareTableViewCell.h"

#include "CareListModel.h"
#include "StarRatingView.h"

#include "platform/ElidedLabel.h"
#include "platform/ImageLoader.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// Plain text format keeps shop texts from being read as rich text.
QLabel *plainLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

CareTableViewCell::CareTableViewCell(QWidget *parent) : TableViewCell(parent)
{
    setObjectName(QStringLiteral("CareTableViewCell"));
    // A plain widget paints a style-sheet background only with this attribute, so the "cell" role
    // can colour the row.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", QStringLiteral("cell"));

    m_shopImageView = new QLabel(this);
    m_shopImageView->setObjectName(QStringLiteral("shopImageView"));
    m_shopImageView->setFixedSize(87, 87);
    m_shopImageView->setScaledContents(true);

    // A long name ends in "…" before the distance rather than running under it.
    m_nameLabel = new ElidedLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setProperty("role", QStringLiteral("title"));
    m_disanceLabel = plainLabel("disanceLabel", this);
    m_disanceLabel->setProperty("role", QStringLiteral("secondary"));
    m_disanceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_stars = new StarRatingView(this);
    m_stars->setObjectName(QStringLiteral("fillStar"));
    m_countLabel = plainLabel("countLabel", this);
    m_countLabel->setProperty("role", QStringLiteral("secondary"));
    m_adderssLabel = plainLabel("adderssLabel", this);
    m_adderssLabel->setProperty("role", QStringLiteral("secondary"));
    m_adderssLabel->setWordWrap(true);
    m_adderssLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *starRow = new QHBoxLayout;
    starRow->setSpacing(8);
    starRow->addWidget(m_stars);
    starRow->addWidget(m_countLabel);
    starRow->addStretch(1);

    auto *texts = new QGridLayout;
    texts->setVerticalSpacing(6);
    texts->addWidget(m_nameLabel, 0, 0);
    texts->addWidget(m_disanceLabel, 0, 1);
    texts->addLayout(starRow, 1, 0, 1, 2);
    texts->addWidget(m_adderssLabel, 2, 0, 1, 2);
    // The name column takes the spare width, and the distance keeps only the width of its text.
    texts->setColumnStretch(0, 1);
    // The address row takes the remaining height, and its text sits at the top.
    texts->setRowStretch(2, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    layout->addWidget(m_shopImageView, 0, Qt::AlignTop);
    layout->addLayout(texts, 1);
}

void CareTableViewCell::setRow(const QModelIndex &index)
{
    const auto *shops = qobject_cast<const CareListModel *>(index.model());
    // An index of another model, or past the last row, leaves the cell showing what it had.
    if (shops && index.row() < shops->rowCount())
        loadDataFromModel(shops->shopAt(index.row()));
}

void CareTableViewCell::loadDataFromModel(const CareModel &model)
{
    careModel = model;
    // Visibility is set on every load, so a reused cell follows the current careNumberHide.
    m_countLabel->setVisible(!careNumberHide);
    ImageLoader::shared().load(m_shopImageView, model.shop_logo, QStringLiteral("default"));
    m_nameLabel->setText(model.shop_name);
    m_countLabel->setText(model.countText());
    m_adderssLabel->setText(model.shop_addr);
    m_disanceLabel->setText(model.distanceText());
    m_stars->setRating(model.rating());
}
