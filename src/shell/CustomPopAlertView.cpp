/*
 * Shows a full-window pop-up with four service buttons over a shade. showWithComplate places it on
 * the key window, fades it in and traps the keyboard on the first button. The first press or Esc
 * marks it closing and releases the keyboard, then fades it out; a press first reports its index 0
 * to 3 through the completion block. The pop-up deletes itself when the fade-out ends. resizeEvent
 * keeps the shade over the whole area and the box centred.
 */
#include "CustomPopAlertView.h"

#include "platform/FocusTrap.h"
#include "platform/Image.h"
#include "platform/Theme.h"
#include "platform/Window.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QToolButton>

namespace {
// The background: a translucent shade over the screens below.
class ShadeView : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Theme::color(Theme::Dim)); }
};

// The four buttons of the box, in tag order: the services a car owner books.
struct PopButton
{
    const char *picture;
    const char *name;
};
// The order of the entries sets each button's tag, starting at FirstTag, and so the index reported
// on a press.
constexpr PopButton PopButtons[] = {
    {"care@2x", "保养"},
    {"wish@2x", "洗车"},
    {"fixback@2x", "维修"},
    {"insurance@2x", "保险"},
};
} // namespace

CustomPopAlertView::CustomPopAlertView(QWidget *parent) : QWidget(parent), m_focusTrap(new FocusTrap(this))
{
    setObjectName(QStringLiteral("CustomPopAlertView"));
    // Laid over the window: the window keeps it covering its whole area.
    setProperty("windowOverlay", true);
    loadContent();
}

void CustomPopAlertView::loadContent()
{
    m_backView = new ShadeView(this);
    m_backView->setObjectName(QStringLiteral("backView"));

    m_popView = new QWidget(this);
    m_popView->setObjectName(QStringLiteral("popView"));
    m_popView->setAttribute(Qt::WA_StyledBackground);
    Theme::setRole(m_popView, "alertBox");
    auto *grid = new QGridLayout(m_popView);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(10);
    int tag = FirstTag;
    for (const PopButton &entry : PopButtons) {
        auto *button = new QToolButton(m_popView);
        // For example, the third entry has index 2 and goes to row 1, column 0 of the two-column
        // grid.
        const int index = tag - FirstTag;
        button->setObjectName(QStringLiteral("button%1").arg(tag));
        button->setProperty("tag", tag);
        button->setAccessibleName(QString::fromUtf8(entry.name));
        button->setToolTip(QString::fromUtf8(entry.name));
        button->setIcon(Image::named(QString::fromLatin1(entry.picture)));
        button->setIconSize(QSize(120, 46));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        connect(button, &QToolButton::clicked, this, [this, button] { btnClick(button); });
        grid->addWidget(button, index / 2, index % 2);
        ++tag;
    }
    // The box takes its layout's size here, so that resizeEvent can centre it by that size.
    m_popView->adjustSize();
}

CustomPopAlertView *CustomPopAlertView::showWithComplate(ComplateBlock complateBlock)
{
    Window *window = Window::keyWindow();
    // With no key window, no pop-up is made and the completion block never runs.
    if (!window)
        return nullptr;
    auto *pop = new CustomPopAlertView(window);
    pop->setGeometry(window->rect());
    pop->m_complateBlock = std::move(complateBlock);
    // The base show makes it visible first, then the raises put the pop-up over the window's
    // screens and the box over its shade, and the own show fades it in.
    pop->QWidget::show();
    pop->raise();
    pop->m_popView->raise();
    pop->show();
    // The keyboard is held on the first button only after the pop-up is visible.
    pop->m_focusTrap->hold(pop->buttonWithTag(FirstTag));
    return pop;
}

QAbstractButton *CustomPopAlertView::buttonWithTag(int tag) const
{
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        if (button->property("tag").toInt() == tag)
            return button;
    return nullptr;
}

void CustomPopAlertView::show()
{
    fadeTo(1.0, nullptr);
}

void CustomPopAlertView::hident()
{
    // The keyboard goes back where it was before the pop-up came.
    m_focusTrap->release();
    // The pop-up is deleted only when the fade-out finishes.
    fadeTo(0.0, [this] { deleteLater(); });
}

void CustomPopAlertView::btnClick(QAbstractButton *button)
{
    // The pop-up lives until its first press; presses while it fades out are not reported.
    if (m_closing || !button)
        return;
    m_closing = true;
    if (m_complateBlock)
        m_complateBlock(this, button->property("tag").toInt() - FirstTag);
    hident();
}

void CustomPopAlertView::keyPressEvent(QKeyEvent *event)
{
    // A pop-up on its way out leaves Esc to what lies below it.
    if (event->key() == Qt::Key_Escape && !m_closing) {
        event->accept();
        // Closing by Esc does not call the completion block.
        m_closing = true;
        hident();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CustomPopAlertView::focusNextPrevChild(bool next)
{
    // Tab and Backtab move only among what the focus trap holds.
    return m_focusTrap->cycle(next);
}

void CustomPopAlertView::fadeTo(qreal opacity, std::function<void()> done)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(this);
        // A new effect starts fully transparent, so the first paint of the pop-up shows nothing
        // before the fade-in.
        effect->setOpacity(0.0);
        setGraphicsEffect(effect);
    }
    // Stopping the running fade deletes it, because fades start with DeleteWhenStopped; a fade-out
    // begun mid fade-in takes over.
    if (m_fade)
        m_fade->stop();
    m_fade = new QPropertyAnimation(effect, "opacity", this);
    m_fade->setDuration(FadeMs);
    // A fade-in always starts from 0, while a fade-out starts where the opacity is; for example,
    // Esc at 0.4 fades from 0.4 to 0.
    m_fade->setStartValue(opacity > 0.5 ? 0.0 : effect->opacity());
    m_fade->setEndValue(opacity);
    if (done)
        connect(m_fade, &QPropertyAnimation::finished, this, std::move(done));
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void CustomPopAlertView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backView->setGeometry(rect());
    // The box is centred; for example, a 400-pixel-wide window and a 264-pixel-wide box give x =
    // 68.
    m_popView->move((width() - m_popView->width()) / 2, (height() - m_popView->height()) / 2);
}
