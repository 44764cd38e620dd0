#include "WellcomeViewController.h"

#include "IsLogin.h"
#include "TabBarViewController.h"

#include "platform/FocusReturn.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/Theme.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include "platform/PictureButton.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QUuid>
#include <QWheelEvent>

WellcomeViewController::WellcomeViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("WellcomeViewController"));
}

QString WellcomeViewController::makeDeviceId()
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    UserDefaults::standard().setString(UserDefaultsKeys::UUID, uuid);
    IsLogin::sharedManager()->UUID = uuid;
    return uuid;
}

void WellcomeViewController::getUUID()
{
    makeDeviceId();
}

void WellcomeViewController::viewDidLoad()
{
    getUUID();

    m_scrollView = new ScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("scrollView"));
    m_scrollView->setPagingEnabled(true);
    // Each picture is named for assistive technology by its headline; the third by the
    // button it shows, which enters the application.
    const struct
    {
        const char *picture;
        const char *name;
    } pages[] = {{"wellcomeone", "附近好店 一键直达"},
                 {"wellcometwo", "在线预约 轻松支付"},
                 {"wellcomethree", "立即体验"}};
    for (const auto &page : pages) {
        const QString pictureName = QString::fromLatin1(page.picture);
        auto *picture = new PictureButton(pictureName, m_scrollView->contentView());
        picture->setObjectName(pictureName);
        picture->setAccessibleName(QString::fromUtf8(page.name));
        // The scroll view takes the mouse (a drag or a tap). The picture in sight has the
        // keyboard: Enter or Space is a tap on it, and the screen turns the pages on the
        // arrow keys. (The pages out of sight are no Tab stops; ScrollView.)
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture->setFocusPolicy(Qt::TabFocus);
        picture->installEventFilter(this);
        const int index = int(m_pages.size());
        connect(picture, &PictureButton::clicked, this, [this, index] { pageTapped(index); });
        m_pages.append(picture);
    }
    connect(m_scrollView, &ScrollView::didEndDecelerating, this,
            &WellcomeViewController::scrollViewDidEndDecelerating);
    connect(m_scrollView, &ScrollView::tapped, this, [this](const QPoint &point) {
        for (int i = 0; i < m_pages.size(); ++i)
            if (m_pages.at(i)->geometry().contains(point))
                pageTapped(i);
    });
    m_pages.first()->setFocus();

    m_page = new PageControl(this);
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setNumberOfPages(3);
    m_page->setPageIndicatorTintColor(Qt::gray);
    m_page->setCurrentPageIndicatorTintColor(Theme::color(Theme::Brand));
    layoutPages();
}

void WellcomeViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutPages();
}

void WellcomeViewController::layoutPages()
{
    if (!m_scrollView)
        return;
    const int w = width();
    const int h = height();
    m_scrollView->setGeometry(0, 0, w, h);
    m_scrollView->setContentSize(QSize(3 * w, h));
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setGeometry(i * w, 0, w, h);
    m_scrollView->setContentOffset(QPoint(m_page->currentPage() * w, 0));
    m_page->setGeometry(0, h - 50, w, 20);
}

void WellcomeViewController::pageTapped(int index)
{
    // Only the third page enters; a tap on an earlier one shows the next.
    if (index == m_pages.size() - 1)
        imClick();
    else
        m_scrollView->pageBy(1);
}

bool WellcomeViewController::eventFilter(QObject *watched, QEvent *event)
{
    auto *picture = qobject_cast<PictureButton *>(watched);
    if (event->type() == QEvent::KeyPress && picture && m_pages.contains(picture)) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Right:
        case Qt::Key_PageDown:
            m_scrollView->pageBy(1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_PageUp:
            m_scrollView->pageBy(-1);
            return true;
        default:
            break;
        }
    }
    return ViewController::eventFilter(watched, event);
}

void WellcomeViewController::wheelEvent(QWheelEvent *event)
{
    // A wheel notch (120 units, vertical or sideways) turns one page; a touchpad's small
    // steps add up to one.
    const QPoint delta = event->angleDelta();
    m_wheelTurn += qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
    if (qAbs(m_wheelTurn) >= 120) {
        m_scrollView->pageBy(m_wheelTurn < 0 ? 1 : -1);
        m_wheelTurn = 0;
    }
    event->accept();
}

void WellcomeViewController::scrollViewDidEndDecelerating()
{
    if (width() > 0)
        m_page->setCurrentPage(m_scrollView->contentOffset().x() / width());
}

void WellcomeViewController::imClick()
{
    Window *window = Window::of(this);
    if (!window)
        return;
    auto *tabBar = new TabBarViewController;
    window->setRootViewController(tabBar);
    window->makeKeyAndVisible();
    // The keyboard goes on to the application's first tab, as on a start without the guide.
    FocusReturn::giveBack(tabBar->tabButton(0), tabBar);
}
