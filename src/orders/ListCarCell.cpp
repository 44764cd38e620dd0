/*
 * Draws the detail's car row: a 60-pixel picture spanning three grid rows on the left, with plate,
 * model and mileage stacked on the right. setRow reads all four from DetailBaoYangRows' car roles.
 */
#include "ListCarCell.h"

#include "DetailBaoYangRows.h"

#include "platform/Image.h"
#include "platform/ImageLoader.h"

#include <QGridLayout>
#include <QLabel>

ListCarCell::ListCarCell(QWidget *parent)
    : OrderListCell(parent),
      m_carImage(new QLabel(this)),
      m_carNoLabel(addLabel(QStringLiteral("carNoLabel"), "carTitle", 0, 1)),
      m_cartypeLabel(addLabel(QStringLiteral("cartypeLabel"), "caption", 1, 1)),
      m_kmLabel(addLabel(QStringLiteral("kmLabel"), "caption", 2, 1))
{
    setObjectName(DetailBaoYangRows::CarCell);
    m_carImage->setObjectName(QStringLiteral("carImage"));
    // A fixed size with scaled contents makes any logo fill the same 60 by 60 square.
    m_carImage->setFixedSize(60, 60);
    m_carImage->setScaledContents(true);
    grid()->addWidget(m_carImage, 0, 0, 3, 1);
    // Column 1 takes the spare width, so the texts grow while the picture column stays fixed.
    grid()->setColumnStretch(1, 1);
}

void ListCarCell::setRow(const QModelIndex &index)
{
    const QString logo = index.data(DetailBaoYangRows::CarLogoRole).toString();
    // This is the same test as hasRemoteLogo: any "http" in the text makes it an address, loaded
    // with "add_car" passed to the loader.
    if (logo.contains(QLatin1String("http")))
        ImageLoader::shared().load(m_carImage, logo, QStringLiteral("add_car"));
    else
        // Without an address the name is one of the application's own pictures.
        m_carImage->setPixmap(Image::named(logo));
    m_carNoLabel->setText(index.data(DetailBaoYangRows::CarNoRole).toString());
    m_cartypeLabel->setText(index.data(DetailBaoYangRows::CarTypeRole).toString());
    m_kmLabel->setText(index.data(DetailBaoYangRows::KmRole).toString());
}
