/*
 * Lays out a favourite as a 60-pixel logo spanning two grid rows, with the shop name above the
 * wrapping address to its right. setRow takes the MyFavModel that the list model holds for the
 * index and hands it to loadDataFromModel, which fills the three widgets.
 */
#include "MyFavCell.h"

#include "platform/ImageLoader.h"
#include "platform/Labels.h"
#include "platform/RecordListModel.h"

#include <QGridLayout>
#include <QLabel>

MyFavCell::MyFavCell(QWidget *parent)
    : TableViewCell(parent),
      m_shopimageView(new QLabel(this)),
      m_shopName(Labels::plain(QStringLiteral("shopName"), "cellTitle", this)),
      m_shopAddress(Labels::plain(QStringLiteral("shopAddress"), "caption", this))
{
    setObjectName(QStringLiteral("MyFavCell"));
    m_shopimageView->setObjectName(QStringLiteral("shopimageView"));
    m_shopimageView->setFixedSize(60, 60);
    m_shopimageView->setScaledContents(true);
    m_shopAddress->setWordWrap(true);
    m_shopAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(6);
    layout->addWidget(m_shopimageView, 0, 0, 2, 1, Qt::AlignVCenter);
    layout->addWidget(m_shopName, 0, 1);
    layout->addWidget(m_shopAddress, 1, 1);
    layout->setColumnStretch(1, 1);
    // Column 1 and row 1 take the spare room, so the address gets the width beside the logo and
    // the height below the name for its wrapped lines.
    layout->setRowStretch(1, 1);
}

void MyFavCell::setRow(const QModelIndex &index)
{
    // An index with no record loads nothing, and the cell keeps what it showed before.
    if (const MyFavModel *favourite = RecordListModel<MyFavModel>::recordOf(index))
        loadDataFromModel(*favourite);
}

void MyFavCell::loadDataFromModel(const MyFavModel &model)
{
    ImageLoader::shared().load(m_shopimageView, model.shop_logo, QStringLiteral("default"));
    Labels::setLine(m_shopName, model.shop_name);
    m_shopAddress->setText(model.shop_addr);
}
