/*
 * Builds the invite card: a notice strip whose running text is clipped left of the share button, a
 * tall background picture, an image button carrying the row's text, and a copy button that starts
 * hidden. layoutViews places everything from the current width and reloads the pictures only when
 * their size changed. setRow takes the text, the busy state and the pass-code state from the model
 * index, then restarts the running text. Because the scroll is rebuilt on every setRow, only one
 * animation exists at a time.
 */
#include "WithdrawCell.h"

#include "platform/Image.h"
#include "platform/Theme.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {
constexpr int NoticeHeight = 40;
// The background picture is always this tall, whatever the cell's width.
constexpr int CardHeight = 1200;
constexpr int WithdrawWidth = 224;
constexpr int WithdrawHeight = 70;
// Measured from the cell's top, so the button sits inside the background, which starts at
// NoticeHeight.
constexpr int WithdrawTop = 300;
constexpr int ShareGap = 6;   // between the running text and the share button
}

WithdrawCell::WithdrawCell(QWidget *parent) : TableViewCell(parent)
{
    setObjectName(QStringLiteral("cell"));
    // Without this attribute a style sheet background would not be painted on this widget.
    setAttribute(Qt::WA_StyledBackground);
    Theme::setRole(this, "withdrawCard");
    addSubviews();
}

void WithdrawCell::addSubviews()
{
    m_noticeBtn = new QPushButton(this);
    m_noticeBtn->setObjectName(QStringLiteral("noticeBtn"));
    m_noticeBtn->setFocusPolicy(Qt::NoFocus);
    // It does nothing when tapped: the ground of the notice, under the share button.
    m_noticeBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noticeBtn->setAccessibleName(QStringLiteral("邀请说明"));
    Theme::setRole(m_noticeBtn, "inviteNotice");
    // The running text shows only left of the share button: it runs under a clip that ends
    // there, never under the button itself.
    m_noticeClip = new QWidget(m_noticeBtn);
    m_noticeClip->setObjectName(QStringLiteral("noticeClip"));
    m_noticeClip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noticeL = new QLabel(
        QStringLiteral("成功邀请一名朋友并加入岚舟VIP，您可获得十元现金奖励，您的朋友将获得八十元现金抵扣券，现在就分享吧！"),
        m_noticeClip);
    m_noticeL->setObjectName(QStringLiteral("noticeL"));
    // Plain text format keeps the notice from ever being parsed as rich text.
    m_noticeL->setTextFormat(Qt::PlainText);
    Theme::setRole(m_noticeL, "inviteNoticeText");
    // The font the text is measured in is the one it is drawn in.
    QFont noticeFont = m_noticeL->font();
    noticeFont.setPixelSize(12);
    m_noticeL->setFont(noticeFont);

    m_shareBtn = new QPushButton(QStringLiteral("分享"), this);
    m_shareBtn->setObjectName(QStringLiteral("shareBtn"));
    m_shareBtn->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_shareBtn, "inviteShare");

    m_bgImg = new QLabel(this);
    m_bgImg->setObjectName(QStringLiteral("bgImg"));
    m_bgImg->setScaledContents(true);

    m_withdrawBtn = new QPushButton(this);
    m_withdrawBtn->setObjectName(QStringLiteral("WithdrawBtn"));
    m_withdrawBtn->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_withdrawBtn, "iconButton");
    // A read-only line edit serves as the button's caption; being transparent to the mouse, it
    // lets taps reach the button.
    m_withdrawL = new QLineEdit(QStringLiteral("提现"), m_withdrawBtn);
    m_withdrawL->setObjectName(QStringLiteral("withdrawL"));
    m_withdrawL->setReadOnly(true);
    m_withdrawL->setAlignment(Qt::AlignCenter);
    m_withdrawL->setFocusPolicy(Qt::NoFocus);
    m_withdrawL->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::setRole(m_withdrawL, "passCode");
    // Within the 224-wide button, x 32 plus width 160 leaves 32 on each side, so the caption is
    // centred.
    m_withdrawL->setGeometry(32, 25, 160, 20);

    m_fuzhiBtn = new QPushButton(QStringLiteral("复制口令"), this);
    m_fuzhiBtn->setObjectName(QStringLiteral("fuzhiBtn"));
    m_fuzhiBtn->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_fuzhiBtn, "copyCode");
    // Stays hidden until setRow finds PassCodeRole set.
    m_fuzhiBtn->hide();

    layoutViews();
}

void WithdrawCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutViews();
}

void WithdrawCell::layoutViews()
{
    const int w = width();
    m_noticeBtn->setGeometry(0, 0, w, NoticeHeight);
    // The share button is 80 wide at the right edge, and 30 high, 5 from the top, which centres it
    // in the 40-high strip.
    m_shareBtn->setGeometry(w - 80, 5, 80, 30);
    // Worked example: at width 375 the share button starts at 295, so the clip is 289 wide. qMax
    // keeps a very narrow cell at 0 instead of a negative width.
    m_noticeClip->setGeometry(0, 0, qMax(0, m_shareBtn->x() - ShareGap), NoticeHeight);
    m_bgImg->setGeometry(0, NoticeHeight, w, CardHeight);
    // The picture is rendered again only when the label's size has changed, and never at width 0,
    // as during construction.
    if (m_bgImg->pixmap().size() != m_bgImg->size() && w > 0)
        m_bgImg->setPixmap(Image::named(QStringLiteral("layer@2x"), m_bgImg->size()));
    // Worked example: at width 375 the button's x is 187 - 112 = 75.
    m_withdrawBtn->setGeometry(w / 2 - WithdrawWidth / 2, WithdrawTop, WithdrawWidth, WithdrawHeight);
    if (m_withdrawBtn->iconSize() != m_withdrawBtn->size()) {
        m_withdrawBtn->setIcon(Image::named(QStringLiteral("Withdraw@3x"), m_withdrawBtn->size()));
        m_withdrawBtn->setIconSize(m_withdrawBtn->size());
    }
    // The copy button is 80 wide, centred, 10 below the withdraw button, at y 380.
    m_fuzhiBtn->setGeometry(w / 2 - 40, WithdrawTop + WithdrawHeight + 10, 80, 20);
    // The widgets listed later lie on top.
    m_bgImg->lower();
    m_noticeBtn->raise();
    m_shareBtn->raise();
    m_withdrawBtn->raise();
    m_fuzhiBtn->raise();
}

void WithdrawCell::setRow(const QModelIndex &index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    m_withdrawL->setText(text);
    m_withdrawBtn->setAccessibleName(text);
    // The withdraw button is disabled while the row reports itself busy.
    m_withdrawBtn->setEnabled(!index.data(BusyRole).toBool());
    m_fuzhiBtn->setVisible(index.data(PassCodeRole).toBool());
    startAnimationIfNeeded();
}

void WithdrawCell::startAnimationIfNeeded()
{
    // The previous scroll is stopped and deleted before the text is measured again, so repeated
    // setRow calls never stack animations.
    if (m_noticeAnimation) {
        m_noticeAnimation->stop();
        delete m_noticeAnimation;
        m_noticeAnimation = nullptr;
    }
    // Measured in the 12-pixel font set in addSubviews, so the width matches what is drawn.
    const int textWidth = QFontMetrics(m_noticeL->font()).horizontalAdvance(m_noticeL->text());
    // The label is given the full text width, so it can overhang the clip, which hides whatever
    // lies past it.
    m_noticeL->setGeometry(NoticeX, 10, textWidth, 20);
    // Text that fits the box stays still and no animation is made.
    if (textWidth <= NoticeBoxWidth)
        return;
    // Parented to this cell, so the animation is also deleted along with it.
    m_noticeAnimation = new QPropertyAnimation(m_noticeL, "pos", this);
    m_noticeAnimation->setStartValue(QPoint(NoticeX, 10));
    // The end position shifts left by exactly the overflow, so the text's last character ends at
    // the box's right edge. Worked example: text 600 wide in a 280 box ends 320 left of NoticeX.
    m_noticeAnimation->setEndValue(QPoint(NoticeX - (textWidth - NoticeBoxWidth), 10));
    m_noticeAnimation->setDuration(NoticeRunMs);
    m_noticeAnimation->setEasingCurve(QEasingCurve::Linear);
    // A loop count of -1 repeats forever, and each loop jumps back to the start position.
    m_noticeAnimation->setLoopCount(-1);
    m_noticeAnimation->start();
}
