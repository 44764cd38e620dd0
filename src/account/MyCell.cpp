/*
 * Draws one menu row from a record of picture name and title, which either comes in directly
 * through loadDataFromDict or is rebuilt from a model index by setRow. row() builds the matching
 * model item: the title becomes the display text and the picture name is stored under ImageRole,
 * which is where setRow reads it back. The chevron is painted over the row after the base cell has
 * painted.
 */
#include "MyCell.h"

#include "platform/DisclosureDelegate.h"
#include "platform/Image.h"
#include "platform/Labels.h"
#include "platform/TableView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStandardItem>

namespace {
const QString ImageKey = QStringLiteral("image");
const QString TitleKey = QStringLiteral("title");
} // namespace

// The default cell names its icon label "iconImageView", while the protected constructor lets
// another name be given.
MyCell::MyCell(QWidget *parent) : MyCell(QStringLiteral("iconImageView"), parent)
{
    setObjectName(QStringLiteral("MyCell"));
}

MyCell::MyCell(const QString &iconName, QWidget *parent)
    : TableViewCell(parent), m_icon(new QLabel(this)), m_title(Labels::plain(QStringLiteral("titleLabel"), "cellTitle", this))
{
    m_icon->setObjectName(iconName);
    m_icon->setFixedSize(IconSize, IconSize);

    auto *layout = new QHBoxLayout(this);
    // Room on the right for the chevron.
    layout->setContentsMargins(15, 0, 34, 0);
    layout->setSpacing(12);
    layout->addWidget(m_icon);
    layout->addWidget(m_title);
    layout->addStretch(1);
}

QStandardItem *MyCell::row(const QVariantMap &record, const QString &identifier)
{
    auto *item = new QStandardItem(record.value(TitleKey).toString());
    item->setData(record.value(ImageKey), ImageRole);
    item->setData(identifier, TableView::ReuseIdentifierRole);
    item->setEditable(false);
    return item;
}

void MyCell::setRow(const QModelIndex &index)
{
    // Repacks the two roles into the record shape, so both ways of filling the cell go through
    // loadDataFromDict.
    loadDataFromDict({{ImageKey, index.data(ImageRole)}, {TitleKey, index.data(Qt::DisplayRole)}});
}

void MyCell::loadDataFromDict(const QVariantMap &record)
{
    m_icon->setPixmap(Image::named(record.value(ImageKey).toString(), m_icon->size()));
    m_title->setText(record.value(TitleKey).toString());
}

void MyCell::paintEvent(QPaintEvent *event)
{
    // The base paints first, so the chevron lands on top, inside the 34-pixel right margin kept
    // free by the layout.
    TableViewCell::paintEvent(event);
    QPainter painter(this);
    DisclosureDelegate::paintDisclosure(&painter, rect());
}
