#include "QMAlert.h"

#include "platform/DialogAccessible.h"
#include "platform/FocusTrap.h"
#include "platform/Image.h"
#include "platform/PictureButton.h"
#include "platform/Theme.h"
#include "platform/Window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

QMAlert::QMAlert()
    : m_imageView(new PictureButton(QStringLiteral("特价版喷"), this)),
      m_closeButton(new QPushButton(this)), m_focusTrap(new FocusTrap(this))
{
    setObjectName(QStringLiteral("QMAlert"));
    DialogAccessible::mark(this);
    setAccessibleName(QStringLiteral("活动"));
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setCornerRadius(5);
    m_imageView->setCursor(Qt::PointingHandCursor);
    m_imageView->setAccessibleName(QStringLiteral("钣金喷漆 限时特价"));
    connect(m_imageView, &PictureButton::clicked, this, &QMAlert::imageClick);

    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setAccessibleName(QStringLiteral("关闭"));
    m_closeButton->setIcon(Image::named(QStringLiteral("xx@3x")));
    m_closeButton->setIconSize(QSize(30, 30));
    m_closeButton->setFlat(true);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    Theme::setRole(m_closeButton, "barButton");
    connect(m_closeButton, &QPushButton::clicked, this, &QMAlert::buttonClick);

    // The pop-up covers the window it is laid over, as long as it is there.
    if (Window *window = Window::keyWindow()) {
        setParent(window);
        setProperty("windowOverlay", true);
        setGeometry(window->rect());
        show();
        raise();
        m_focusTrap->hold(m_imageView);
    } else {
        resize(Window::Width, Window::Height);
    }
}

// The picture 40 points in from each side, its top 0.35 of its width down, and the close
// control 30 x 30 centred 35 points below it. In a window too short for that (or wide and
// short) the two shrink together, in the same proportions and centred across, until the close
// control ends 10 points above the bottom: both stay in the window.
void QMAlert::layoutContent()
{
    constexpr qreal TopShare = 0.35;
    constexpr qreal HeightShare = 1.37;
    constexpr qreal CloseBelow = 35;
    constexpr qreal CloseSide = 30;
    constexpr qreal BottomMargin = 10;
    const qreal w = width();
    const qreal tallest = (height() - BottomMargin - CloseBelow - CloseSide / 2) / (TopShare + HeightShare);
    const qreal pictureWidth = qMax<qreal>(0, qMin(w - 80, tallest));
    const QRect picture(qRound((w - pictureWidth) / 2), qRound(pictureWidth * TopShare), qRound(pictureWidth),
                        qRound(pictureWidth * HeightShare));
    m_imageView->setGeometry(picture);
    const int closeTop = qRound(picture.y() + picture.height() + CloseBelow - CloseSide / 2);
    m_closeButton->setGeometry(qRound(w / 2 - CloseSide / 2), closeTop, int(CloseSide), int(CloseSide));
}

void QMAlert::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void QMAlert::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(Image::named(QStringLiteral("BanTouMing"))));
}

void QMAlert::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        buttonClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool QMAlert::focusNextPrevChild(bool next)
{
    return m_focusTrap->cycle(next);
}

void QMAlert::buttonClick()
{
    // The keyboard goes back where it was before the pop-up came.
    m_focusTrap->release();
    hide();
    deleteLater();
}

void QMAlert::imageClick()
{
    const std::function<void()> action = block;
    buttonClick();
    // Nothing sets the block but the pop-up's creator; without one the tap only closes.
    if (action)
        action();
}
