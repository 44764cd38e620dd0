/*
 * Builds the two-tab bar: two checkable flat buttons, "进行中" and "已完成", share the width above a
 * one-pixel line. Selecting a button checks it, unchecks the other and calls the delegate.
 * setIndex only changes the checks, so the pager can set the tab without calling back.
 */
#include "StausView.h"

#include "platform/SwitchButton.h"
#include "platform/Theme.h"

#include <QPushButton>

namespace {
QPushButton *tabButton(const QString &name, const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setCheckable(true);
    // Auto-exclusive is off; setIndex keeps exactly one button checked itself.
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
    // The left tab starts checked, matching the pager's starting offset of 0.
    m_leftButton->setChecked(true);
    SwitchButton::onSelect(m_leftButton, this, [this] { leftButtonClick(); });
    SwitchButton::onSelect(m_rightButton, this, [this] { rightButtonClick(); });
}

void StausView::setIndex(int index)
{
    m_leftButton->setChecked(index == 0);
    // Any index other than 0 selects the right tab.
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
    // The last pixel row is kept for the line under the buttons.
    const int h = height() - 1;
    m_leftButton->setGeometry(0, 0, w / 2, h);
    // The right button takes w - w/2, so an odd width leaves no gap: 375 splits into 187 and 188.
    m_rightButton->setGeometry(w / 2, 0, w - w / 2, h);
    m_line->setGeometry(0, h, w, 1);
}
