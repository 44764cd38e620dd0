/*
 * Shows the picture named by PictureName in a label that fills the white view, inside margins of
 * 10 on three sides and 20 at the bottom, built when the view loads.
 */
#include "ImageVC.h"

#include "platform/Image.h"

#include <QLabel>
#include <QVBoxLayout>

ImageVC::ImageVC(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ImageVC"));
    setTitle(QStringLiteral("示例图片"));
}

void ImageVC::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    m_imageView = new QLabel(this);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setAccessibleName(QStringLiteral("示例图片"));
    // The sample fills the view, stretched to it.
    m_imageView->setScaledContents(true);
    // With Ignored the layout sizes the label whatever the pixmap's size, so a large picture
    // cannot enlarge the screen; the picture, not kept in its aspect, follows the label.
    m_imageView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_imageView->setPixmap(Image::named(PictureName));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 20);
    layout->addWidget(m_imageView);
}
