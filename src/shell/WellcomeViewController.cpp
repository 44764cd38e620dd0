#include "WellcomeViewController.h"

#include "IsLogin.h"
#include "TabBarViewController.h"

#include "platform/Image.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/UserDefaults.h"
#include "platform/Window.h"

#include <QLabel>
#include <QUuid>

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
    for (const QString &name : {QStringLiteral("wellcomeone"), QStringLiteral("wellcometwo"),
                                QStringLiteral("wellcomethree")}) {
        auto *picture = new QLabel(m_scrollView->contentView());
        picture->setObjectName(name);
        picture->setScaledContents(true);
        picture->setPixmap(Image::named(name));
        m_pages.append(picture);
    }
    connect(m_scrollView, &ScrollView::didEndDecelerating, this,
            &WellcomeViewController::scrollViewDidEndDecelerating);
    connect(m_scrollView, &ScrollView::tapped, this, [this](const QPoint &point) {
        // Only the third page takes touches.
        if (m_pages.size() == 3 && m_pages.at(2)->geometry().contains(point))
            imClick();
    });

    m_page = new PageControl(this);
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setNumberOfPages(3);
    m_page->setPageIndicatorTintColor(Qt::gray);
    m_page->setCurrentPageIndicatorTintColor(QColor(56, 173, 86));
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
    window->setRootViewController(new TabBarViewController);
    window->makeKeyAndVisible();
}
