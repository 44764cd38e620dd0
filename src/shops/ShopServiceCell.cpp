/*
 * Lays out the service buttons at fixed positions, each a round picture with its name beneath it.
 * A tap is reported as serviceTapped with the button's place from the left.
 */
#include "ShopServiceCell.h"

#include "platform/PictureButton.h"
#include "platform/Theme.h"

#include <QLabel>

namespace {
struct Service
{
    const char *picture;
    const char *name;
};
// This order sets both the buttons' left-to-right order and the index that serviceTapped sends.
const Service Services[] = {{"baopyang@3x", "保养"}, {"xiche", "洗车"}, {"fix@3x", "维修"}};
constexpr int ButtonSize = 50;
} // namespace

ShopServiceCell::ShopServiceCell(QWidget *parent) : TableViewCell(parent)
{
    setObjectName(QStringLiteral("server"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    int x = 20;
    for (const Service &service : Services) {
        const QString name = QString::fromUtf8(service.name);
        auto *button = new PictureButton(QString::fromUtf8(service.picture), this);
        // m_buttons.size() is read before the button is appended, so the names run from button1 to
        // button3.
        button->setObjectName(QStringLiteral("button%1").arg(m_buttons.size() + 1));
        button->setAccessibleName(name);
        button->setCornerRadius(ButtonSize / 2);
        button->setGeometry(x, 10, ButtonSize, ButtonSize);
        // The index is captured by value, so the first button always reports 0 and the third
        // reports 2.
        const int index = int(m_buttons.size());
        connect(button, &PictureButton::clicked, this, [this, index] { emit serviceTapped(index); });
        m_buttons.append(button);

        auto *label = new QLabel(name, this);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(x, 65, ButtonSize, 20);
        Theme::setRole(label, "serviceName");
        // The buttons and their labels start at x 20, 90 and 160: 50 points wide with 20 points
        // between them.
        x += 70;
    }
}
