/*
 * Lays out and paints the top bar of a navigation stack from the item of the screen on top.
 * showItem changes which item the bar listens to and then refreshes. refresh borrows the item's
 * left, right and title widgets into the bar and hands replaced ones back to the item's stash. It
 * also sets the title and button colours from the style and tint, then lays everything out. The
 * back button shows only when asked for and when no left item takes its place.
 */
#include "NavigationBar.h"

#include "Image.h"
#include "NavigationItem.h"
#include "Theme.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
// Text colours follow the bar's style and tint, so they are set on the widget, not in the sheet.
void tint(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    // Returns early when the colour already matches, so a refresh that changes nothing leaves the
    // palette alone.
    if (widget->palette().color(role) == color)
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
} // namespace

// The tint starts as the theme's system tint. The back button starts hidden, and refresh() applies
// colours before any item is shown.
NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent), m_tint(Theme::color(Theme::SystemTint)), m_title(new QLabel(this)),
      m_back(new QPushButton(this))
{
    setObjectName(QStringLiteral("navigationBar"));
    setFixedHeight(Height);
    m_title->setObjectName(QStringLiteral("navigationTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    Theme::setRole(m_title, "barTitle");
    QFont font = m_title->font();
    font.setPointSize(13);
    font.setBold(true);
    m_title->setFont(font);
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setFlat(true);
    m_back->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_back, "barButton");
    m_back->hide();
    connect(m_back, &QPushButton::clicked, this, &NavigationBar::backTapped);
    refresh();
}

void NavigationBar::setBackgroundImage(const QString &imageName)
{
    m_backgroundName = imageName;
    update();
}

void NavigationBar::setBarStyle(Style style)
{
    m_style = style;
    refresh();
}

void NavigationBar::setTintColor(const QColor &color)
{
    m_tint = color;
    refresh();
}

void NavigationBar::setShadowHidden(bool hidden)
{
    m_shadowHidden = hidden;
    update();
}

void NavigationBar::returnToStash(QWidget *widget)
{
    // Without a current item there is no stash, and the widget stays where it is.
    if (!widget || !m_item)
        return;
    widget->hide();
    widget->setParent(m_item->stash());
}

void NavigationBar::showItem(NavigationItem *item, const QString &backTitle, bool showBack)
{
    if (m_item != item) {
        // Drops the old item's changed connection, so it no longer refreshes this bar.
        if (m_item)
            disconnect(m_item, nullptr, this, nullptr);
        // These run while m_item still names the old item, so its widgets go back to its own
        // stash.
        returnToStash(m_left);
        returnToStash(m_right);
        returnToStash(m_titleView);
        m_left = m_right = m_titleView = nullptr;
        m_item = item;
        if (item)
            connect(item, &NavigationItem::changed, this, &NavigationBar::refresh);
    }
    m_back->setText(QStringLiteral("‹ ") + backTitle);
    // Assistive technology reads the title alone, without the arrow drawn before it.
    m_back->setAccessibleName(backTitle);
    // Kept as a property because refresh decides visibility later, also checking whether a left
    // item took the spot.
    m_back->setProperty("wanted", showBack);
    refresh();
}

void NavigationBar::refresh()
{
    // The title is white on the black style and black otherwise; the back button follows the tint.
    tint(m_title, QPalette::WindowText, m_style == Style::Black ? Qt::white : Qt::black);
    tint(m_back, QPalette::ButtonText, m_tint);

    if (m_item) {
        // A slot whose widget changed first hands the old one back. The widget it holds is then
        // parented to the bar and shown.
        auto place = [this](QPointer<QWidget> &slot, QWidget *wanted) {
            if (slot != wanted) {
                returnToStash(slot);
                slot = wanted;
            }
            if (slot) {
                slot->setParent(this);
                slot->show();
            }
        };
        place(m_left, m_item->leftItem());
        place(m_right, m_item->rightItem());
        place(m_titleView, m_item->titleView());
        m_title->setText(m_item->title());
        // A title view takes the text title's place.
        m_title->setVisible(!m_titleView);
        // A button the screen left without a look of its own takes the bar's.
        for (QWidget *item : {m_left.data(), m_right.data()}) {
            auto *button = qobject_cast<QPushButton *>(item);
            if (!button)
                continue;
            // A button without a role gets the bar role. Only bar-role buttons take the tint, so a
            // button with its own role keeps its colours.
            if (!button->property("role").isValid())
                Theme::setRole(button, "barButton");
            if (button->property("role").toString() == QLatin1String("barButton"))
                tint(button, QPalette::ButtonText, m_tint);
        }
    } else {
        m_title->clear();
    }
    // A left item replaces the back button even when a back button was asked for.
    m_back->setVisible(m_back->property("wanted").toBool() && !m_left);
    layoutItems();
    update();
}

void NavigationBar::layoutItems()
{
    const int w = width();
    const int h = height();
    m_back->adjustSize();
    // The back button is at least 60 px wide and 30 px tall, 4 px from the left and centred
    // vertically.
    m_back->setGeometry(4, (h - 30) / 2, qMax(m_back->sizeHint().width(), 60), 30);
    if (m_left) {
        // Each item keeps its own size when it has a non-empty one, else its size hint. Left and
        // right sit 8 px from the edges and the title view sits in the middle.
        const QSize s = m_left->size().isValid() && !m_left->size().isEmpty() ? m_left->size() : m_left->sizeHint();
        m_left->setGeometry(8, (h - s.height()) / 2, s.width(), s.height());
    }
    if (m_right) {
        const QSize s = m_right->size().isValid() && !m_right->size().isEmpty() ? m_right->size() : m_right->sizeHint();
        m_right->setGeometry(w - s.width() - 8, (h - s.height()) / 2, s.width(), s.height());
    }
    if (m_titleView) {
        const QSize s = m_titleView->size().isValid() && !m_titleView->size().isEmpty() ? m_titleView->size() : m_titleView->sizeHint();
        m_titleView->setGeometry((w - s.width()) / 2, (h - s.height()) / 2, s.width(), s.height());
    }
    // The text title keeps 90 px clear on each side; a bar narrower than 180 px gives it zero
    // width.
    m_title->setGeometry(90, 0, qMax(0, w - 180), h);
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Positions depend on the width, so the items are laid out again after each resize.
    layoutItems();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap background = Image::named(m_backgroundName, size());
    // A name for which Image::named gives a null pixmap leaves the bar unfilled. Only an empty
    // name gets the theme background.
    if (!background.isNull())
        painter.drawPixmap(rect(), background);
    else if (m_backgroundName.isEmpty())
        painter.fillRect(rect(), Theme::color(Theme::BarBackground));
    // The one-pixel shadow line runs along the bottom edge and is drawn only when there is no
    // background picture.
    if (!m_shadowHidden && m_backgroundName.isEmpty())
        painter.fillRect(0, height() - 1, width(), 1, Theme::color(Theme::BarShadow));
}
