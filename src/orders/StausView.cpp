#include "StausView.h"

#include "platform/Theme.h"

#include <QPushButton>

namespace {
QPushButton *tabButton(const QString &name, const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoExclusive(false);
    button->setFlat(true);
    Theme::setRole(button, "forumTab");
    QFont font = button->font();
    font.setPixelSize(15);
    font.setBold(true);
    button->setFont(font);
    return button;
}
} // namespace

StausView::StausView(QWidget *parent)
    : QWidget(parent),
      m_leftButton(tabButton(QStringLiteral("leftButton"), QStringLiteral("进行中"), this)),
      m_rightButton(tabButton(QStringLiteral("rightButton"), QStringLiteral("已完成"), this)),
      m_line(new QWidget(this))
{
    setObjectName(QStringLiteral("staus"));
    m_line->setObjectName(QStringLiteral("stausLine"));
    Theme::setRole(m_line, "tabSeparator");
    m_leftButton->setChecked(true);
    // A tab acts when it becomes checked, however that happens: a click, a key, or assistive
    // technology's toggle (which checks it without a click); clicked again while checked, it
    // acts again and stays checked.
    for (const auto &entry : {std::pair{m_leftButton, &StausView::leftButtonClick},
                               std::pair{m_rightButton, &StausView::rightButtonClick}}) {
        const auto button = entry.first;
        const auto act = entry.second;
        connect(button, &QPushButton::toggled, this, [this, act](bool checked) {
            if (checked)
                (this->*act)();
        });
        connect(button, &QPushButton::clicked, this, [this, act](bool checked) {
            if (!checked)
                (this->*act)();
        });
    }
}

void StausView::setIndex(int index)
{
    m_leftButton->setChecked(index == 0);
    m_rightButton->setChecked(index != 0);
}

void StausView::leftButtonClick()
{
    setIndex(0);
    if (delegate)
        delegate->leftClick();
}

void StausView::rightButtonClick()
{
    setIndex(1);
    if (delegate)
        delegate->rightClick();
}

void StausView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height() - 1;
    m_leftButton->setGeometry(0, 0, w / 2, h);
    m_rightButton->setGeometry(w / 2, 0, w - w / 2, h);
    m_line->setGeometry(0, h, w, 1);
}
