/*
 * Hosts the mall web page. viewDidLoad builds a white web view that fills the page and loads
 * mallUrl once. viewWillAppear sets the bar image and subscribes to NetworkConnected, and
 * viewWillDisappear unsubscribes, so notice reloads the view only between those two calls.
 */
#include "ShopViewController.h"

#include "platform/NotificationCenter.h"
#include "shell/Api2.h"
#include "shell/AppDelegate.h"
#include "shell/NavigationStyle.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

ShopViewController::ShopViewController(QWidget *parent) : ViewController(parent)
{
    setObjectName(QStringLiteral("ShopViewController"));
    setTitle(QStringLiteral("商城"));
}

QString ShopViewController::mallUrl()
{
    // The address is Api2::path applied to the mall's path on that server.
    return Api2::path(QStringLiteral("/index.php/Weixin/shop/index.html"));
}

void ShopViewController::viewDidLoad()
{
    setBackgroundColor(Qt::white);
    NavigationStyle::applyBlack(this);

    m_webView = new QWebEngineView(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    // The web page's own background is set white as well as the controller's background.
    m_webView->page()->setBackgroundColor(Qt::white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_webView);

    // The address is loaded only here; any later load is notice's reload.
    m_webView->load(QUrl(mallUrl()));
}

void ShopViewController::viewWillAppear(bool animated)
{
    Q_UNUSED(animated)
    NavigationStyle::setBarImage(this, QStringLiteral("navibarback"));
    // Registered on every appearance and removed by the matching viewWillDisappear, so each visit
    // adds one observer and takes it away again.
    NotificationCenter::defaultCenter().addObserver(this, AppDelegate::NetworkConnected,
                                                    [this](const QVariant &) { notice(); });
}

void ShopViewController::viewWillDisappear(bool animated)
{
    Q_UNUSED(animated)
    NotificationCenter::defaultCenter().removeObserver(this, AppDelegate::NetworkConnected);
}

void ShopViewController::notice()
{
    // reload fetches whatever page the view currently shows, which may differ from mallUrl after
    // navigation inside it.
    m_webView->reload();
}
