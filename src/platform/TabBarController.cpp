/*
 * Stacks the tab screens above a fixed-height bar of tab buttons. Each button goes through
 * SwitchButton to setSelectedIndex(), which is the one place that changes the selection. That call
 * hands appearance from the old screen to the new one, then recolours and re-checks the buttons
 * and decides whether the bar shows. A navigation stack's stackChanged makes that last decision
 * again.
 */
#include "TabBarController.h"

#include "Image.h"
#include "NavigationController.h"
#include "SwitchButton.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A tab's button. The style sheet draws its tool buttons without the focus frame every other
// control has, so the tab draws it itself, through the style: the ring around the tab that
// has the keyboard.
class TabButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The ring is painted after the button, so it lies on top, 2 pixels inside the button's
        // edge.
        QToolButton::paintEvent(event);
        if (!hasFocus())
            return;
        QStyleOptionFocusRect ring;
        ring.initFrom(this);
        ring.rect = rect().adjusted(2, 2, -2, -2);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &painter, this);
    }
};
} // namespace

TabBarController::TabBarController(QWidget *parent)
    : ViewController(parent), m_pages(new QStackedWidget(this)), m_bar(new QWidget(this)),
      m_tint(Theme::color(Theme::SystemTint))
{
    m_bar->setObjectName(QStringLiteral("tabBar"));
    m_bar->setFixedHeight(BarHeight);
    // Without this fill, the Window colour set by setBarBackgroundColor() would never be painted.
    m_bar->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the pages all the spare height; the bar keeps BarHeight.
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_bar);
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
}

void TabBarController::setViewControllers(const QList<ViewController *> &screens)
{
    m_screens = screens;
    for (int i = 0; i < screens.size(); ++i) {
        ViewController *screen = screens.at(i);
        m_pages->addWidget(screen);
        auto *button = new TabButton(m_bar);
        button->setObjectName(QStringLiteral("tab%1").arg(i));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        Theme::setRole(button, "tab");
        button->setIconSize(QSize(25, 25));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Checked while its tab is the one selected, as assistive technology is told.
        button->setCheckable(true);
        // A press on the tab already selected reaches setSelectedIndex() with the current index
        // and is ignored there.
        SwitchButton::onSelect(button, this, [this, i] { setSelectedIndex(i); });
        m_bar->layout()->addWidget(button);
        m_buttons.append(button);
        if (auto *navigation = qobject_cast<NavigationController *>(screen))
            connect(navigation, &NavigationController::stackChanged, this,
                    &TabBarController::refreshBarVisibility);
    }
    // With no screens, m_selected stays −1 and no button is checked.
    if (!screens.isEmpty())
        setSelectedIndex(0);
}

ViewController *TabBarController::selectedViewController() const
{
    return m_selected >= 0 && m_selected < m_screens.size() ? m_screens.at(m_selected) : nullptr;
}

void TabBarController::setSelectedIndex(int index)
{
    // The first call finds m_selected at −1, so index 0 passes. Choosing the current tab again
    // sends no appearance calls and no signal.
    if (index < 0 || index >= m_screens.size() || index == m_selected)
        return;
    ViewController *previous = selectedViewController();
    m_selected = index;
    // On the first selection there is no previous screen. Appearance calls only pass on while this
    // controller has itself appeared.
    if (previous && isAppeared())
        previous->endAppearance(false);
    ViewController *current = m_screens.at(index);
    current->loadViewIfNeeded();
    m_pages->setCurrentWidget(current);
    if (isAppeared())
        current->beginAppearance(false);
    // m_selected is already set when the buttons are re-checked. The new button's toggle therefore
    // calls back here and stops at the guard, and the old button is not selected back because a
    // fellow is checked.
    refreshButtons();
    refreshBarVisibility();
    emit selectionChanged(index);
}

void TabBarController::setTintColor(const QColor &color)
{
    m_tint = color;
    refreshButtons();
}

void TabBarController::setBarBackgroundColor(const QColor &color)
{
    QPalette palette = m_bar->palette();
    palette.setColor(QPalette::Window, color);
    m_bar->setPalette(palette);
}

QToolButton *TabBarController::tabButton(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

bool TabBarController::isTabBarHidden() const
{
    return m_bar->isHidden();
}

void TabBarController::refreshButtons()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        // Buttons and screens share indexes, one button added per screen.
        const TabBarItem item = m_screens.at(i)->tabBarItem();
        const bool selected = i == m_selected;
        QToolButton *button = m_buttons.at(i);
        button->setText(item.title);
        // Pictures keep their own colours; only the title takes the tint.
        button->setIcon(QIcon(Image::named(selected ? item.selectedImageName : item.imageName)));
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, selected ? m_tint : Theme::color(Theme::TabTitle));
        button->setPalette(palette);
        // The checked state follows m_selected whether the change came from a tap or from code.
        button->setChecked(selected);
    }
}

void TabBarController::refreshBarVisibility()
{
    auto *navigation = qobject_cast<NavigationController *>(selectedViewController());
    // Only a navigation stack that asks for it hides the bar; any other selected screen shows it.
    m_bar->setVisible(!(navigation && navigation->wantsBottomBarHidden()));
}

void TabBarController::forwardAppearance(bool appearing, bool animated)
{
    // When no tab is selected, nothing is forwarded.
    if (ViewController *current = selectedViewController()) {
        if (appearing)
            current->beginAppearance(animated);
        else
            current->endAppearance(animated);
    }
}
