/*
 * Builds the about page: on first load it places the application icon, name and version line,
 * centred, above a word-wrapped plain-text description on a white background. The version line
 * comes from the build's VELMORA_VERSION.
 */
#include "AboutUSViewController.h"

#include "platform/Image.h"
#include "platform/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

#ifndef VELMORA_VERSION
// Fallback when the build does not define the macro, so versionText then returns "版本 0.0".
#define VELMORA_VERSION "0.0"
#endif

AboutUSViewController::AboutUSViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("AboutUSViewController"));
    setTitle(QStringLiteral("关于我们"));
}

QString AboutUSViewController::versionText()
{
    return QStringLiteral("版本 ") + QStringLiteral(VELMORA_VERSION);
}

void AboutUSViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);

    // Each widget is created with the controller as its parent, so Qt deletes it along with the
    // controller.
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("iconView"));
    icon->setPixmap(Image::named(QStringLiteral("AppIcon"), QSize(80, 80)));
    icon->setFixedSize(80, 80);
    icon->setAccessibleName(QStringLiteral("岚舟养车"));

    auto *name = new QLabel(QStringLiteral("岚舟养车"), this);
    name->setObjectName(QStringLiteral("nameLabel"));
    Theme::setRole(name, "carTitle");

    auto *version = new QLabel(versionText(), this);
    version->setObjectName(QStringLiteral("versionLabel"));
    Theme::setRole(version, "caption");

    auto *about = new QLabel(
        QStringLiteral("岚舟养车是一个汽车养护服务平台。我们与各地的合作门店一起，为车主提供洗车、保养、维修、"
                       "尾气治理和年审等服务：在手机上找到附近的好店，在线预约并支付，保险报价与道路救援也能"
                       "一站办好。加入VIP会员，保养全免费。\n\n"
                       "我们希望每一位车主都能省心、省时、省钱地照顾好自己的爱车。"),
        this);
    about->setObjectName(QStringLiteral("aboutLabel"));
    about->setWordWrap(true);
    // Plain text keeps the description from being interpreted as rich text, whatever characters it
    // holds.
    about->setTextFormat(Qt::PlainText);
    Theme::setRole(about, "cellTitle");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 40, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(about);
    // The trailing stretch pushes the column to the top instead of spreading it over the page.
    layout->addStretch(1);
}
