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

void QMAlert::layoutContent()
{
    const qreal w = width();
    const qreal pictureWidth = w - 80;
    const QRect picture(40, qRound(pictureWidth * 0.35), qRound(pictureWidth), qRound(pictureWidth * 1.37));
    m_imageView->setGeometry(picture);
    // 30 x 30, centred 35 points below the picture.
    m_closeButton->setGeometry(qRound(w / 2) - 15, picture.y() + picture.height() + 35 - 15, 30, 30);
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
