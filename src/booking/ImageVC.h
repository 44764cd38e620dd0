#pragma once

#include "platform/ViewController.h"

class QLabel;

// "示例图片": a sample repair bill, so that the user sees what photo the repair payment wants.
class ImageVC : public ViewController
{
    Q_OBJECT
public:
    static inline const QString PictureName = QStringLiteral("weixiu_shili.JPG");

    explicit ImageVC(QWidget *parent = nullptr);

    QLabel *imageView() const { return m_imageView; }

protected:
    void viewDidLoad() override;

private:
    QLabel *m_imageView = nullptr;
};
