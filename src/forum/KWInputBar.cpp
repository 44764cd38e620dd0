/*
 * A bottom comment bar: a text field with a hint label laid over its viewport, and a send button,
 * both placed from the bar's width by placeControls. Keyboard show and hide notifications,
 * observed from construction, go through lift and translateTo. These shift the bar from
 * m_originalFrame by m_translation, animated or at once, and report each step through
 * translationChanged. setFrame makes a new frame the rest position and resets the translation. A
 * press of the button checks the length, asks the delegate and, if the delegate takes the text,
 * applies the clear and resign flags.
 */
#include "KWInputBar.h"

#include "platform/Keyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/Theme.h"
#include "platform/Window.h"
#include "shell/AppDelegate.h"
#include "shell/ReplyTip.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVariantAnimation>

// The x of the given frame is dropped: the bar always starts at its parent's left edge.
KWInputBar::KWInputBar(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("inputBar"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, Qt::gray);
    setPalette(grey);
    setFrame(QRect(0, frame.y(), frame.width(), frame.height()));

    // Both controls are built here, so later calls of textField and sendBtn return these same
    // widgets; each creation lays out whatever exists so far.
    textField();
    sendBtn();

    // The keyboard frame arrives as the notification's object and Keyboard::frameOf reads it back
    // into a QRect.
    NotificationCenter::defaultCenter().addObserver(this, Keyboard::WillShowNotification,
                                                    [this](const QVariant &object) {
                                                        keyboardWillShow(Keyboard::frameOf(object));
                                                    });
    NotificationCenter::defaultCenter().addObserver(this, Keyboard::WillHideNotification,
                                                    [this](const QVariant &) { keyboardWillHide(); });
}

QPlainTextEdit *KWInputBar::textField()
{
    if (m_textField)
        return m_textField;
    m_textField = new QPlainTextEdit(this);
    m_textField->setObjectName(QStringLiteral("textField"));
    m_textField->setAccessibleName(QStringLiteral("我也说一句..."));
    QFont font = m_textField->font();
    font.setPixelSize(16);
    m_textField->setFont(font);
    m_textField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textField->setTabChangesFocus(true);
    Theme::setRole(m_textField, "inputField");
    connect(m_textField, &QPlainTextEdit::textChanged, this, &KWInputBar::textViewDidChange);
    Keyboard::attach(m_textField);

    // As a child of the viewport the hint sits inside the text area, and clicks pass through it to
    // the editor; textViewDidChange shows it only while the text is empty.
    m_placeLabel = new QLabel(QStringLiteral("我也说一句..."), m_textField->viewport());
    m_placeLabel->setObjectName(QStringLiteral("placeLabel"));
    m_placeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont placeFont = m_placeLabel->font();
    placeFont.setPixelSize(15);
    m_placeLabel->setFont(placeFont);
    Theme::setRole(m_placeLabel, "inputHint");
    placeControls();
    return m_textField;
}

QPushButton *KWInputBar::sendBtn()
{
    if (m_sendBtn)
        return m_sendBtn;
    m_sendBtn = new QPushButton(QStringLiteral("发送"), this);
    m_sendBtn->setObjectName(QStringLiteral("sendBtn"));
    m_sendBtn->setFlat(true);
    connect(m_sendBtn, &QPushButton::clicked, this, [this] { sendBtnPress(m_sendBtn); });
    placeControls();
    return m_sendBtn;
}

QString KWInputBar::text() const
{
    // Before the field exists this gives an empty string.
    return m_textField ? m_textField->toPlainText() : QString();
}

void KWInputBar::setText(const QString &text)
{
    textField()->setPlainText(text);
}

void KWInputBar::restoreText(const QString &text)
{
    if (text.isEmpty())
        return;
    // A cursor of its own at position 0, so the text goes in front of whatever the field holds.
    QTextCursor start(textField()->document());
    start.movePosition(QTextCursor::Start);
    // The two texts stay apart; what the person typed since begins on its own line.
    start.insertText(this->text().isEmpty() ? text : text + QLatin1Char('\n'));
    textField()->ensureCursorVisible();
}

void KWInputBar::setFrame(const QRect &frame)
{
    // A running lift would keep moving the bar away from the new frame, so it is stopped first.
    if (m_animation)
        m_animation->stop();
    setGeometry(frame);
    m_originalFrame = frame;
    m_translation = 0;
    emit translationChanged(0);
}

void KWInputBar::setOriginalFrame(const QRect &frame)
{
    setFrame(QRect(0, frame.y(), frame.width(), frame.height()));
}

void KWInputBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

// The text view fills the bar but for the button on its right, at the bar's width of the
// moment (a resize of the window gives it a new one).
void KWInputBar::placeControls()
{
    // Each control is checked because textField and sendBtn call this before the other exists. For
    // a bar 375 wide: the field starts at x 10 and is 295 wide, the hint is 285 wide, and the
    // button starts at x 320, 40 wide, ending 15 short of the edge.
    const int width = this->width();
    if (m_textField)
        m_textField->setGeometry(10, 7, width - 80, 30);
    if (m_placeLabel)
        m_placeLabel->setGeometry(10, 0, width - 90, 30);
    if (m_sendBtn)
        m_sendBtn->setGeometry(width - 55, 10, 40, 24);
}

void KWInputBar::textViewDidChange()
{
    // textChanged also fires on setPlainText, so clearing the field after a send brings the hint
    // back.
    m_placeLabel->setVisible(m_textField->toPlainText().isEmpty());
}

void KWInputBar::sendBtnPress(QAbstractButton *button)
{
    const QString input = text();
    // The check comes before the delegate, so an over-long text never reaches it and stays in the
    // field.
    if (input.size() > MaxLength) {
        ReplyTip::show(this, QStringLiteral("最多只能输入%1字").arg(MaxLength));
        return;
    }
    // With no delegate set, the press counts as taken and the flags still apply.
    const bool taken = !m_delegate || m_delegate->inputBar(this, button, input);
    if (!taken)
        return;
    if (clearInputWhenSend)
        setText(QString());
    if (resignFirstResponderWhenSend)
        resignFirstResponder();
}

void KWInputBar::resignFirstResponder()
{
    if (m_textField && m_textField->hasFocus())
        m_textField->clearFocus();
}

QWidget *KWInputBar::applicationWindow() const
{
    // Tries the application's main window first, then a Window that holds the bar, then the bar's
    // own top-level widget, so there is always a widget to map against.
    if (AppDelegate *app = AppDelegate::shared(); app && app->window())
        return app->window();
    if (Window *own = Window::of(this))
        return own;
    return window();
}

float KWInputBar::convertYToWindow(float y) const
{
    // The bar's frame is in its parent's coordinates, so y is mapped from the parent; a bar
    // without a parent maps from itself.
    const QWidget *from = parentWidget() ? parentWidget() : this;
    return float(from->mapTo(applicationWindow(), QPointF(0, y)).y());
}

float KWInputBar::convertYFromWindow(float y) const
{
    const QWidget *to = parentWidget() ? parentWidget() : this;
    return float(to->mapFrom(applicationWindow(), QPointF(0, y)).y());
}

float KWInputBar::getHeighOfWindow() const
{
    return float(applicationWindow()->height());
}

std::optional<int> KWInputBar::lift(const QRect &keyboardFrame, int barBottomInWindow, int originalMaxY,
                                    int windowHeight, int moveHeight)
{
    // The keyboard's top lies below the bar's bottom, so the bar is not covered and stays where it
    // is.
    if (barBottomInWindow < keyboardFrame.y())
        return std::nullopt;
    // Window 800 high, keyboard 300 high at y 500, original bottom 760, moveHeight 0: 760 is not
    // above 500, so the result is 800 - 300 - 760 - 0 = -260, which lifts the bottom to 500.
    return windowHeight - keyboardFrame.height() - originalMaxY - moveHeight;
}

void KWInputBar::keyboardWillShow(const QRect &keyboardFrame)
{
    // QRect's bottom() is one short of the edge; the bar's bottom edge is y + height.
    const int originalMaxY = m_originalFrame.y() + m_originalFrame.height();
    const std::optional<int> target = lift(keyboardFrame, int(convertYToWindow(float(originalMaxY))),
                                           originalMaxY, int(getHeighOfWindow()), moveHeight);
    if (!target)
        return;
    // A bar that has not moved yet rises with the keyboard; one already lifted follows a
    // keyboard that changed its height at once.
    translateTo(*target, m_translation == 0);
}

void KWInputBar::keyboardWillHide()
{
    // Going back to rest is always animated.
    translateTo(0, true);
}

void KWInputBar::translateTo(int translation, bool animated)
{
    // Stopping first keeps an earlier animation from overwriting the new target.
    if (m_animation)
        m_animation->stop();
    if (!animated) {
        m_translation = translation;
        move(m_originalFrame.x(), m_originalFrame.y() + translation);
        emit translationChanged(m_translation);
        return;
    }
    if (!m_animation) {
        // The animation is created on first use and reused; its step handler moves the bar and
        // reports each translation.
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(AnimationMs);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_translation = value.toInt();
            move(m_originalFrame.x(), m_originalFrame.y() + m_translation);
            emit translationChanged(m_translation);
        });
    }
    // Starting from the current translation lets a reversed move, such as a hide during a show,
    // carry on from where the bar is instead of jumping.
    m_animation->setStartValue(m_translation);
    m_animation->setEndValue(translation);
    m_animation->start();
}
