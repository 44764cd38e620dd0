/*
 * Draws the person centre's header: a patterned ground, the round avatar with the ring button laid
 * over it, and the name button below. setAvatar keeps the picture and shows it through
 * roundPicture, falling back to the bundled icon. setUser switches which of the two buttons
 * answers taps. groundAbove paints the same pattern at the bar's size, and paintEvent shifts its
 * brush up by the bar's height so the two pieces line up.
 */
#include "PersonHeaderView.h"

#include "platform/Image.h"
#include "platform/NavigationBar.h"
#include "platform/PictureButton.h"
#include "platform/Theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString GroundName = QStringLiteral("背景");

// The picture cut to a circle of the given size on a white ground, filling it without
// stretching (the middle of a picture that is not square).
QPixmap roundPicture(const QPixmap &picture, int size, qreal ratio)
{
    // The circle is built in device pixels and then tagged with the ratio, so it stays sharp on
    // dense screens: size 80 at ratio 2 gives a 160-pixel square.
    const int pixels = qRound(size * ratio);
    QPixmap round(pixels, pixels);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, pixels, pixels));
    painter.setClipPath(circle);
    painter.fillRect(round.rect(), Qt::white);
    if (!picture.isNull()) {
        // Expanding fills the square, and the centring offsets cut off the overflow. For example,
        // a 320×200 picture at 160 pixels becomes 256×160 and is drawn at x = -48, which keeps its
        // middle.
        const QPixmap filled = picture.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawPixmap((pixels - filled.width()) / 2, (pixels - filled.height()) / 2, filled);
    }
    painter.end();
    round.setDevicePixelRatio(ratio);
    return round;
}
} // namespace

PersonHeaderView::PersonHeaderView(QWidget *parent)
    : QWidget(parent), m_headImageView(new QLabel), m_headOO(new PictureButton(QStringLiteral("headerOO"))),
      m_nameLabel(new QPushButton)
{
    setObjectName(QStringLiteral("headerView"));
    setFixedHeight(Height);

    m_headImageView->setObjectName(QStringLiteral("headImageView"));
    m_headImageView->setFixedSize(AvatarSize, AvatarSize);
    m_headOO->setObjectName(QStringLiteral("headOO"));
    m_headOO->setFixedSize(AvatarSize, AvatarSize);
    m_headOO->setAccessibleName(QStringLiteral("更换头像"));
    m_headOO->setCursor(Qt::PointingHandCursor);
    connect(m_headOO, &PictureButton::clicked, this, &PersonHeaderView::avatarTapped);

    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFixedSize(200, 30);
    Theme::setRole(m_nameLabel, "headerName");
    connect(m_nameLabel, &QPushButton::clicked, this, &PersonHeaderView::nameTapped);

    // The ring lies over the avatar.
    auto *avatar = new QGridLayout;
    avatar->setContentsMargins(0, 0, 0, 0);
    avatar->addWidget(m_headImageView, 0, 0);
    avatar->addWidget(m_headOO, 0, 0);

    auto *layout = new QVBoxLayout(this);
    // Puts the avatar's top 50 pixels down: (180 − 80) / 2.
    layout->setContentsMargins(0, (Height - AvatarSize) / 2, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(avatar);
    layout->setAlignment(avatar, Qt::AlignHCenter);
    layout->addWidget(m_nameLabel, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // Starts with the icon and the logged-out name, so the header reads sensibly before any caller
    // sets it.
    setAvatar(QImage());
    setUser(false, QString());
}

void PersonHeaderView::setAvatar(const QImage &picture)
{
    m_avatar = picture;
    // m_avatar keeps the null image, so avatar() reports the icon case rather than the icon's
    // picture.
    const QPixmap shown = picture.isNull() ? Image::named(QStringLiteral("icon60")) : QPixmap::fromImage(picture);
    m_headImageView->setPixmap(roundPicture(shown, AvatarSize, devicePixelRatioF()));
}

void PersonHeaderView::setUser(bool loggedIn, const QString &phone)
{
    m_nameLabel->setText(loggedIn ? phone : QStringLiteral("请登录"));
    // Logged in, the number is only shown; logged out, "请登录" opens the login screen and the
    // avatar cannot be changed.
    m_nameLabel->setEnabled(!loggedIn);
    m_nameLabel->setCursor(loggedIn ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_headOO->setEnabled(loggedIn);
}

QPixmap PersonHeaderView::groundAbove(const QSize &size, qreal ratio)
{
    // The pixmap is sized in device pixels and tagged with the ratio, and the fill uses logical
    // coordinates, so the fill covers all of it.
    QPixmap ground(size * ratio);
    ground.setDevicePixelRatio(ratio);
    QPainter painter(&ground);
    // The brush starts at the picture's own top, which is the bar's top; paintEvent starts its
    // pattern from the same point.
    painter.fillRect(QRect(QPoint(), size), QBrush(Image::named(GroundName)));
    return ground;
}

void PersonHeaderView::paintEvent(QPaintEvent *)
{
    // The pattern starts at the top of the bar above, so that the two meet without a seam.
    QPainter painter(this);
    painter.setBrushOrigin(0, -NavigationBar::Height);
    painter.fillRect(rect(), QBrush(Image::named(GroundName)));
}
